; Stand-ins for the appearance set-up of new records: no graphics set or
; collision fields are set for a hittable record; a secondary record gets
; the fields of its appearance row, without a graphics slot. The scripted
; record's default animation is the setting func_3f_4404.animation.
    .include "shared_names.inc"

    .bank $3F

    .org $4368
; The class-0x80 record on page D.
func_3f_4368:
    ret

    .org $43C9
; The secondary record on page D, from its id's row of the appearance table
; at 3F:6103 (a test puts the rows there). No graphics slot is used: the
; tile base is the row's offset alone, and no frame is waited.
func_3f_43c9:
    ld e, secondary_object + obj_id
    ld a, [de]
    ld l, a
    ld h, 0
    add hl, hl
    add hl, hl
    add hl, hl
    ld bc, $6103
    add hl, bc
    inc hl
    ld a, [hl]
    and $80
    ld b, a
    ld a, [de]
    or b
    ld e, secondary_object + obj_collision_flags
    ld [de], a
    ld a, [hl+]
    and $7F
    inc e
    ld [de], a
    ld a, [hl]
    swap a
    and $0F
    inc e
    ld [de], a
    ld a, [hl+]
    and $0F
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld a, [hl+]
    ld e, secondary_object + obj_tile_base
    ld [de], a
    ld a, [hl]
    dec e
    ld [de], a
    dec e
    ld [de], a
    xor a
    jp $28CF                ; func_28cf: animation 0 (not in every image)
    .assert $ <= $4404

    .org $4404
; The graphics of the scripted record of page D: A = its default
; animation.
func_3f_4404:
    ld a, [.animation]
    ret
.animation:
    .db 0

    .org $4422
; The graphics of the player-side record of page D: no slot and no wait;
; tile_base and both attribute bytes are the settings. E = 0x1B, D kept.
func_3f_4422:
    ld e, $1D               ; tile_base
    ld a, [.tile]
    ld [de], a
    ld a, [.attributes]
    ld e, $1C               ; attributes
    ld [de], a
    dec e                   ; attributes_base
    ld [de], a
    ret
.tile:
    .db 0
.attributes:
    .db 0

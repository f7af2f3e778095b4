; Stand-ins for the first-frame set-ups of a hittable record (nothing is
; set) and of a secondary record (its fields, without a graphics slot).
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

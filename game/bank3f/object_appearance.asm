; The appearance of a new record by its class: its graphics set into a
; slot, tile_base inside that slot and the sprite attributes; hittable and
; secondary records also take their collision fields and animation 0.
    .include "shared_names.inc"
    .bank $3F

; The hittable record of page D. A direct variant ignores sub_id; a list
; gives variant sub_id, its last variant serving every larger sub_id.
    .org $4368
func_3f_4368:
    call func_3f_4337
    call func_3f_42bb
    ld c, a
    call c, func_3f_411d
    ld e, hittable_object + obj_id
    ld a, [hl]
    and $80
    ld b, a
    ld a, [de]
    or b
    ld e, hittable_object + obj_collision_flags
    ld [de], a
    ld a, [hl+]
    and $7F
    inc e
    ld [de], a
    bit 7, [hl]
    jr z, .variant
    ld a, [hl+]
    and $7F
    ld b, a
    ld l, [hl]
    ld h, b
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld b, a
.next:
    ld a, b
    and a
    jr z, .variant
    bit 7, [hl]
    jr z, .variant
    inc hl
    inc hl
    dec b
    jr .next
.variant:
    ld a, [hl+]
    and $7F
    push hl
    add a, a
    ld hl, object80_collision_table
    rst $18
    ld e, hittable_object + obj_radius_y
    ld b, 4
.collision:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .collision
    pop hl
    ld a, [hl]
    ld b, a
    and $0F
    add a, a
    add a, c
    ld e, hittable_object + obj_tile_base
    ld [de], a
    ld a, b
    swap a
    and $0F
    dec e
    ld [de], a
    dec e
    ld [de], a
    xor a
    jp func_2772            ; class-0x80 animation start
    .assert $ <= $43C9

; The secondary record of page D, all from its 8-byte appearance entry.
    .org $43C9
func_3f_43c9:
    call func_3f_4347
    call func_3f_42bb
    ld c, a
    call c, func_3f_411d
    ld e, secondary_object + obj_id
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
    add a, c
    ld e, secondary_object + obj_tile_base
    ld [de], a
    ld a, [hl]
    dec e
    ld [de], a
    dec e
    ld [de], a
    xor a
    jp func_28cf            ; class-0xC0 animation start
    .assert $ <= $4404

; The scripted record of page D: A = its default animation, which the
; caller starts.
    .org $4404
func_3f_4404:
    call func_3f_4355
    call func_3f_42bb
    ld c, a
    call c, func_3f_411d
    ld a, [hl+]
    and $7F
    add a, c
    ld e, scripted_object + obj_tile_base
    ld [de], a
    ld a, [hl]
    swap a
    and $0F
    dec e
    ld [de], a
    dec e
    ld [de], a
    ld a, [hl]
    and $0F
    ret
    .assert $ <= $4422

; The player-side record of page D; its collision fields come from its
; caller, in bank 0x07.
    .org $4422
func_3f_4422:
    call func_3f_435c
    call func_3f_42bb
    ld c, a
    call c, func_3f_411d
    ld a, [hl+]
    add a, c
    ld e, player_object + obj_tile_base
    ld [de], a
    ld a, [hl]
    dec e
    ld [de], a
    dec e
    ld [de], a
    ret
    .assert $ == $4437

; ---------------------------------------------------------------------------
; The class-0x80 variant lists and collision records, as far as they are
; known; the bytes of the others are not placed.
; ---------------------------------------------------------------------------

; Variants of two bytes: [bit 7 another follows, collision record][look
; byte: attributes, tile offset in pairs of tiles].
    .org $5F71
    .db $88, $20, $88, $20, $8C, $10, $8C, $10, $3F, $30   ; id 0x09

; 4 bytes a record: radius_y, radius_x, damage, health.
    .org $5FF3
object80_collision_table:
    .db $00, $00, $00, $7F                  ; 00
    .org object80_collision_table + 4 * $06
    .db $02, $02, $FC, $01                  ; 06
    .org object80_collision_table + 4 * $2F
    .db $06, $03, $F8, $19                  ; 2F
    .org object80_collision_table + 4 * $32
    .db $04, $03, $00, $30                  ; 32
    .db $06, $06, $FC, $03                  ; 33
    .db $0E, $07, $F8, $14                  ; 34
    .db $12, $12, $F4, $64                  ; 35
    .db $0C, $0C, $00, $05                  ; 36
    .org object80_collision_table + 4 * $3E
    .db $07, $0C, $FC, $40                  ; 3E
    .org object80_collision_table + 4 * $41
    .db $06, $06, $00, $20                  ; 41

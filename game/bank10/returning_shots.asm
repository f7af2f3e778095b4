; Two projectiles of hittable objects. Id 0x21 flies out from its maker,
; slowing, turns back at a wall, at the end of its time or when struck by a
; type 1-3 record, and homes in on the maker, which may launch again once
; it is back. Id 0x22 starts on a random room edge and flies at where the
; controlled character was, until it is found off screen.
    .include "shared_names.inc"

    .bank $10

; The struck type is read whatever the status, so a type left from an
; earlier touch turns it back too. A maker that is gone has marked the high
; byte of the link 0xFF.
    .org $53F8
func_10_53f8:
    jr z, .alive
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    and $7F
    dec a
    cp 3
    jr nc, .alive
    ld l, secondary_object + obj_state
    ld [hl], 2
.alive:
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    inc a
    jp z, func_3eba
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw return_shot_start, return_shot_out, return_shot_back

return_shot_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], $2D
    inc l
    ld [hl], 6
    ld l, secondary_object + obj_speed
    ld [hl], $50
    jp func_1e1e

; E = the state field throughout: the tests keep it.
return_shot_out:
    call func_1475
    jr nz, return_shot_turn
    call func_10_40a7
    jr z, return_shot_turn
    call func_10_548d
return_shot_move:
    call func_1fdb
    jp func_28bf
return_shot_turn:
    ld a, 2
    ld [de], a
    jp func_28bf

return_shot_back:
    call func_10_547d
    call func_10_5458
    jr nc, return_shot_move
    jp return_shot_arrived
    .assert $ <= $5458

; Aim at the maker (its y through the link, its x at 0x8D of its page):
; carry when within 4 pixels on both axes.
    .org $5458
func_10_5458:
    ld a, obj_y
    call func_211e
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    push bc
    call func_1e62
    ld e, secondary_object + obj_angle
    ld [de], a
    pop bc
    ld e, secondary_object + obj_y
    ld a, [de]
    sub b
    add a, 4
    cp 9
    ret nc
    ld e, secondary_object + obj_x
    ld a, [de]
    sub c
    add a, 4
    cp 9
    ret
    .assert $ <= $547D

; Faster by 5 on every fourth frame, below 0x50.
    .org $547D
func_10_547d:
    ld a, [frame_tick]
    and 3
    ret nz
    ld e, secondary_object + obj_speed
    ld a, [de]
    add a, 5
    cp $50
    ret nc
    ld [de], a
    ret
    .assert $ <= $548D

; Slower by 5 every sixth frame, while it can be.
    .org $548D
func_10_548d:
    ld h, d
    ld l, secondary_object + obj_counter2
    dec [hl]
    ret nz
    ld [hl], 6
    ld l, secondary_object + obj_speed
    ld a, [hl]
    sub 5
    ret c
    ld [hl], a
    ret
    .assert $ <= $549C

; The status is not looked at.
    .org $549C
func_10_549c:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw edge_shot_start, edge_shot_entering, edge_shot_flying

; Faster the more the maker has been hit (its local_30, 0x10-0x20).
edge_shot_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], $18
    ld l, secondary_object + obj_z
    ld [hl], $FA
    ld a, obj_local_30
    call func_211e
    ld a, [hl]
    sub $10
    and $1E
    rrca
    ld hl, edge_projectile_speed_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_speed
    ld [de], a
    call func_1dfa
    call func_042f
    ld b, a
    and $1F
    jr edge_shot_place
    .assert $ <= $54D1

    .org $54D1
; The random byte B: bits 4-5 the edge (0 top, 1 right, 2 bottom, 3 left),
; bits 0-4 the entry of the two rows of positions along it.
edge_shot_place:
    ld hl, edge_position_rows
    rst $10
    ld c, [hl]
    ld a, b
    and $30
    swap a
    ld hl, edge_fixed_coordinate_table
    rst $10
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_y
    bit 4, b
    jr z, .fixed
    ld l, secondary_object + obj_x
.fixed:
    ld [hl], a
    ld a, l
    xor obj_y ^ obj_x
    ld l, a
    ld [hl], c
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    cp $11
    sbc a, a
    and 1
    jp func_28cf

    .assert $ <= $54FF

; E = the state field: the counter step keeps it.
    .org $54FF
edge_shot_entering:
    call func_10_40a7
    jr nz, .move
    ld a, 2
    ld [de], a
.move:
    call func_1fdb
    jp func_28bf
    .assert $ <= $5514

    .org $5514
edge_fixed_coordinate_table:
    .db $08, $98, $88, $08
edge_position_rows:
    .db $05, $0E, $17, $20, $29, $32, $3B, $44, $4D, $56, $5F, $68, $71, $7A, $83, $8C
    .db $05, $0F, $19, $23, $2D, $37, $41, $4B, $55, $5F, $69, $73, $7D, $87, $91, $9B
edge_projectile_speed_table:
    .db $32, $3C, $46, $50, $5A, $5A, $64, $6E, $78
    .assert $ == $5541

; ---- tail in free room ----

    .org $7F71
; Gone once off screen.
edge_shot_flying:
    call func_2142
    jp nc, func_3eba
    jp edge_shot_entering.move
    .assert $ <= $7F80

; The arrival: the maker's link is cleared only while it still names this
; record, so a maker gone without its mark (sunk, or fallen in state 5), or
; a record that took its page, is not written. In free room past the bank's
; last routine.
    .org $7D20
return_shot_arrived:
    ld a, obj_related_object2 + 1
    call func_211e
    ld a, [hl]
    cp d
    jr nz, .gone
    xor a
    ld [hl-], a
    ld [hl], a
.gone:
    jp func_3eba
    .assert $ <= $7D30

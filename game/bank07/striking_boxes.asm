; The striking boxes of the player side: object 0x05 (the box of item
; 0x05, its states imposed by its maker), objects 0x00 and 0x02 (short
; boxes in front of the controlled character), and the tile strike that
; every striking box makes on the tile next to the character.
    .include "shared_names.inc"
    .bank 7

    .org $5C13
func_07_5c13:
    call func_07_4a0a           ; a knock-back goes on to the character
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_07_5c30, func_07_5c8a, func_07_5c90, func_07_5c97
    .dw func_07_5c85, func_07_5ca6, func_07_5c46
object05_sound_table:
    .db $74, $75, $78, $74, $74, $75, $74, $74
    .assert $ == $5C30

; State 0: the graphics group, one of the start sounds, then the set-up.
func_07_5c30:
    ld a, $1A
    call func_165b
    call func_042f
    and 7
    ld hl, object05_sound_table
    rst $10
    ld a, [hl]
    call func_0c74
    ld e, player_object + obj_local_31
    xor a
    ld [de], a
    .assert $ == $5C46
; State 6: the set-up by item_05_level; with item 0x3E equipped the first
; set-up may give one point or, on a random 0, twelve.
func_07_5c46:
    call func_07_4974
    ld a, [item_05_level]
    ld hl, object05_level_table
    rst $18
    ld e, player_object + obj_collision_flags
    ld a, [hl+]
    ld [de], a
    ld b, [hl]                  ; the level's base damage
    ld e, player_object + obj_local_31
    ld a, [de]
    and a
    ld a, b
    ld [de], a
    jr nz, .store
    ld a, $3E
    call func_236b
    jr nz, .store
    call func_041a
    ld b, $FF
    and a
    jr nz, .store
    ld a, $D2
    call func_0c74
    ld b, $F4
.store:
    ld e, player_object + obj_local_3a
    ld a, b
    ld [de], a
    ld e, player_object + obj_state
    ld a, 1
    ld [de], a
    .assert $ == $5C7C
    jp func_1e27
; (collision_flags, base damage) by item_05_level: level 0 reads the
; operand of the jump above.
object05_level_table = $ - 2
    .db $84, $FE, $85, $FD, $86, $FB
    .assert $ == $5C85

; State 4.
func_07_5c85:
    ld e, player_object + obj_collision_flags
    ld a, $88
    ld [de], a
    .assert $ == $5C8A
; State 1: no flashing.
func_07_5c8a:
    ld e, player_object + obj_attributes_base
    ld a, [de]
    inc e
    ld [de], a
    ret
    .assert $ == $5C90

; State 2: the level's base damage again.
func_07_5c90:
    .inside $5C91
    ld e, player_object + obj_local_31
    ld a, [de]
    ld e, player_object + obj_local_3a
    ld [de], a
    ret
    .assert $ == $5C97

; State 3: the palette flashes every four frames.
func_07_5c97:
    ld h, d
    ld l, player_object + obj_counter
    inc [hl]
    bit 2, [hl]
    ld l, player_object + obj_attributes_base
    ld a, [hl+]
    jr nz, .shown
    ld a, $0D
.shown:
    ld [hl], a
    ret
    .assert $ == $5CA6

; State 5: a strike at the character's own place, then gone.
func_07_5ca6:
    ld a, 8
    call func_07_5f12
    jp func_2c29
    .assert $ == $5CAE

; Ids 0x00 and 0x02: four frames in front of the character.
func_07_5cae:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_07_5cb6, func_07_5cde
    .assert $ == $5CB6
func_07_5cb6:
    call func_07_497b
    call func_23a5
    ld l, player_object + obj_counter
    ld [hl], 4
    ld l, player_object + obj_sub_id
    bit 0, [hl]
    ld a, $A6
    jp z, func_0c74
    ld l, player_object + obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl+], a
    ld a, [hl]                  ; damage: three more
    add a, $FD
    ld [hl], a
    ld l, player_object + obj_collision_flags
    inc [hl]
    call func_07_5f09
    ld a, $6F
    jp func_0c74
    .assert $ == $5CDE
func_07_5cde:
    call func_2391
    ret nz
    jp func_2c29
    .assert $ == $5CE5

; ---------------------------------------------------------------------------
; The second pass of ids 0x00 and 0x02: their box in front of the
; character by its direction.
    .org $5E24
func_07_5e24:
    ld a, [first_character_record + obj_direction]
    add a, $18
    ld hl, side_box_table
    jr func_07_5e58
    .assert $ == $5E2E

; The box of entry A of the table at HL, or of the entry at HL: radii, and
; y, x from the controlled character, 2 px above its z.
    .org $5E58
func_07_5e58:
    add a, a
    rst $18
    .assert $ == $5E5A
func_07_5e5a:
    ld e, player_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld e, player_object + obj_y
    ld a, [first_character_record + obj_y]
    add a, [hl]
    ld [de], a
    inc hl
    ld e, player_object + obj_x
    ld a, [first_character_record + obj_x]
    add a, [hl]
    ld [de], a
    ld e, player_object + obj_z
    ld a, [first_character_record + obj_z]
    sub 2
    ld [de], a
    ret
    .assert $ == $5E79

; (radius_y, radius_x, dy, dx) from the controlled character: the sweep
; boxes 0-15 (direction + 4 x phase), the turn boxes 16-23, the boxes of
; ids 0x00 and 0x02 by direction 24-27.
side_box_table:
    .db 9, 6, -2, 16,    6, 9, -14, 0,    9, 6, 0, -15,    6, 9, -14, 0
    .db 7, 7, -11, 13,   7, 7, -11, 13,   7, 7, 17, -13,   7, 7, -11, -13
    .db 9, 6, -17, -4,   6, 9, 2, 19,     9, 6, 21, 3,     6, 9, 2, -19
    .db 9, 6, -10, -4,   4, 9, 2, 12,     9, 6, 16, 3,     6, 9, 2, -12
    .db 9, 9, -17, -4,   9, 9, -14, 16,   9, 9, 2, 19,     9, 9, 18, 16
    .db 9, 9, 21, 3,     9, 9, 17, -13,   9, 9, 2, -19,    9, 9, -11, -13
    .db 5, 5, -12, -3,   5, 5, 0, 12,     5, 5, 12, 3,     5, 5, 0, -12
; The boxes of id 0x0C by direction clockwise from up.
side_box_table_0c:
    .db 11, 11, -17, -2, 9, 12, -14, 16,  11, 11, 2, 19,   12, 9, 18, 16
    .db 11, 11, 21, 1,   9, 12, 17, -13,  11, 11, 2, -19,  12, 9, -11, -13
    .assert $ == $5F09

; ---------------------------------------------------------------------------
; The tile strike: straight ahead with action 3; at point A with action 1
; or 2 by item_05_level; action A at point C. Only while the character is
; at most 9 px above the ground.
    .org $5F09
func_07_5f09:
    ld a, [first_character_record + obj_direction]
    add a, a
    ld c, a
    ld a, 3
    jr func_07_5f1c
    .assert $ == $5F12
func_07_5f12:
    ld c, a
    ld a, [item_05_level]
    dec a
    ld a, 1
    jr z, func_07_5f1c
    inc a
    .assert $ == $5F1C
func_07_5f1c:
    ld e, a
    ld a, [first_character_record + obj_z]
    dec a
    cp $F6
    ret c
    ld hl, tile_strike_offset_table
    ld a, c
    add a, a
    rst $10
    ld a, [first_character_record + obj_y]
    add a, [hl]
    ld b, a
    inc hl
    ld a, [first_character_record + obj_x]
    add a, [hl]
    ld c, a
    ld a, e
    push bc
    call func_2b3d
    pop bc
    ldh a, [hram_temp + 9]
    ld [struck_tile_cell], a
    ldh a, [hram_temp + 8]
    ld [struck_tile], a
    ret c                       ; the tile reacted
    ld hl, tile_strike_list_table
    call func_1de7
    jr nc, .not_listed
    ld a, $58
    call func_0c74
    ld a, $80
    jr .spark
.not_listed:
    ld a, [item_use_records + obj_sub_id]
    and a
    ret z
    call func_1dd5              ; the exclusion list follows
    ret c
    ldh a, [hram_temp + 9]
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    cp $0F
    ret nz
    ld a, $01
.spark:
    jp tile_strike_spark
    .assert $ <= $5F79

    .org $5F79
; (dy, dx) from the character: eight directions clockwise from up, then
; its own place.
tile_strike_offset_table:
    .db -14, 0, -14, 13, 0, 13, 13, 13, 13, 0, 13, -14, 0, -14, -14, -14, 0, 0
; By room_type: the spark list, then the exclusion list.
tile_strike_list_table:
    .dw .type0, .type1, .type2, .type3, .type3, tile_strike_lists_5
.type0:
    .db $C1, $C2, $E2, $CB, $00
    .db $FD, $FE, $FF, $D9, $DA, $20, $D7, $00
.type1:
    .db $FD, $00
.type2:                         ; also the exclusion list of type 1
    .db $00
    .db $00
.type3:
    .db $1F, $30, $31, $32, $33, $38, $39, $3A, $3B, $00
    .db $0A, $0B, $00
    .assert $ <= $5FB7

; ---------------------------------------------------------------------------
; Tails in the free room at the end of the bank.
    .org $7F80

; The lists of room type 5: they do not fit beside the others.
tile_strike_lists_5:
    .db $12, $00
    .db $00

; A spark (scripted id 0x07, sub_id A) at the strike point (B, C).
tile_strike_spark:
    ld e, a
    call func_3ac6
    ret nz
    ld [hl], $07
    inc l
    ld [hl], e
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
    ret

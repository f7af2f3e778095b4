; The hit boxes that follow the controlled character's attacks, placed in
; the second pass once everything has moved. Most follow the item-use
; record that made them: they take the attack's phase from its animation
; parameter and go the frame that record no longer has their id.
    .include "shared_names.inc"
    .bank 7

local_30 equ player_object + obj_local_30

    .org $5D4E
; The swing's phase from the followed record's parameter at HL: bit 6 asks
; for one tile strike (never for id 7), bits 0-4 the phase. The animation
; starts anew each frame, so its number is a picture choice.
func_07_5d4e:
    ld l, obj_anim_param
    ld a, [first_character_record + obj_direction]
    add a
    ld b, a                 ; 2 x facing
    ld a, [hl]
    and $1F
    ld c, a                 ; the phase
    ld a, [de]              ; our id (E = 1 after the followed-record test)
    cp $07
    jr z, .phase
    bit 6, [hl]
    jr z, .phase
    res 6, [hl]
    ld a, c
    and $07                 ; a spin's point
    bit 4, c
    jr nz, .strike
    ld a, b                 ; straight ahead
.strike:
    push bc
    call $5F12              ; func_07_5f12, the tile strike
    pop bc
.phase:
    ld a, c
    and $10
    ld e, a
    ld a, c
    jr nz, .row             ; a spin's phase indexes the table itself
    srl a
    add b
    add b
.row:
    ld hl, swing_phase_table
    rst $10
    ld a, [hl]
    ld c, a
    swap a
    and $0F
    add e
    ld e, local_30
    ld [de], a              ; the hit box row
    ld a, c
    and $07
    jp func_07_49ca
    .assert $ <= $5D92

    .org $5D92
; High nibble the hit box row, low bits the animation: by 4 x facing + phase
; / 2 for a swing (up, right, down, left), by phase 0x10-0x17 for a spin.
swing_phase_table:
    .db $02, $41, $80, $C0
    .db $10, $51, $92, $D2
    .db $26, $65, $A4, $E4
    .db $30, $77, $B6, $F6
    .db $00, $11, $22, $33, $44, $55, $66, $77
    .assert $ == $5DAA

; The spin's point 0-7 around the controlled character, clockwise from up,
; from the followed record's parameter at HL and the facing; bit 6 asks for
; one tile strike there.
func_07_5daa:
    ld l, obj_anim_param
    ld a, [hl]
    and $0E
    rrca
    ld c, a
    ld a, [first_character_record + obj_direction]
    cp $01
    jr z, .point
    inc a
    add a
    sub c
    and $07
    ld c, a
.point:
    ld e, local_30
    ld a, c
    ld [de], a
    bit 6, [hl]
    jr z, .animation
    res 6, [hl]
    push bc
    ld a, $02
    call $5F1C              ; func_07_5f1c
    pop bc
.animation:
    ld a, c
    jp func_07_49ca
    .assert $ <= $5DDB

    .org $5DDB
; Id 8: at the controlled character, a picture by its facing and the frame.
func_07_5ddb:
    call func_07_4b6e
    jr nz, func_07_5e2e.gone
    ld hl, first_character_record
    call func_222f
    ld a, [frame_tick]
    and $02
    rrca
    ld l, obj_direction     ; H = 0xD0 from the copy
    add [hl]
    add [hl]
    ld e, local_30
    ld [de], a
    jp func_07_49ca
    .assert $ == $5DF6

; Id 0x13: at the controlled character, a picture by its facing.
func_07_5df6:
    call func_07_4b6e
    jr nz, func_07_5e2e.gone
    ld hl, first_character_record
    call func_222f
    ld a, [first_character_record + obj_direction]
    ld e, local_30
    ld [de], a
    jp func_07_49ca
    .assert $ <= $5E0B

    .org $5E0B
; Id 0x1E: the hit box by the followed record's parameter and the facing.
func_07_5e0b:
    call func_07_4b6e
    jr nz, func_07_5e2e.gone
    ld l, obj_anim_param
    ld a, [hl]
    and $06
    add a
    ld hl, first_character_record + obj_direction
    add [hl]
    ld e, local_30
    ld [de], a
    ld hl, follower_hitbox_table
    jr func_07_5e58
    .assert $ <= $5E24

    .org $5E24
; Ids 0 and 2: the box in front of the controlled character, followed or not.
func_07_5e24:
    ld a, [first_character_record + obj_direction]
    add $18
    ld hl, follower_hitbox_table
    jr func_07_5e58
    .assert $ == $5E2E

; Id 0x0C, the spin.
func_07_5e2e:
    call func_07_4b6e
.gone:
    jp nz, func_2c29
    call func_07_5daa
    call func_07_5fb7
    ld e, local_30
    ld a, [de]
    ld hl, spin_hitbox_table
    jr func_07_5e58
    .assert $ <= $5E43

    .org $5E43
; Ids 4, 5 and 7, the swings.
func_07_5e43:
    call func_07_4b6e
    jp nz, func_2c29
    call func_07_5d4e
    call func_07_5fb7
    ld e, local_30
    ld a, [de]
    ld hl, follower_hitbox_table
    jr func_07_5e58
    .assert $ <= $5E58

    .org $5E79
; radius_y, radius_x, dy, dx from the controlled character: rows 0-15 the
; swing's phase x 4 + facing, 16-23 the spin's points clockwise from up,
; 24-27 the four facings.
follower_hitbox_table:
    .db 9, 6, -2, 16
    .db 6, 9, -14, 0
    .db 9, 6, 0, -15
    .db 6, 9, -14, 0
    .db 7, 7, -11, 13
    .db 7, 7, -11, 13
    .db 7, 7, 17, -13
    .db 7, 7, -11, -13
    .db 9, 6, -17, -4
    .db 6, 9, 2, 19
    .db 9, 6, 21, 3
    .db 6, 9, 2, -19
    .db 9, 6, -10, -4
    .db 4, 9, 2, 12
    .db 9, 6, 16, 3
    .db 6, 9, 2, -12
    .db 9, 9, -17, -4
    .db 9, 9, -14, 16
    .db 9, 9, 2, 19
    .db 9, 9, 18, 16
    .db 9, 9, 21, 3
    .db 9, 9, 17, -13
    .db 9, 9, 2, -19
    .db 9, 9, -11, -13
    .db 5, 5, -12, -3
    .db 5, 5, 0, 12
    .db 5, 5, 12, 3
    .db 5, 5, 0, -12
    .assert $ == $5EE9
; The spin's boxes by point, clockwise from up.
spin_hitbox_table:
    .db 11, 11, -17, -2
    .db 9, 12, -14, 16
    .db 11, 11, 2, 19
    .db 12, 9, 18, 16
    .db 11, 11, 21, 1
    .db 9, 12, 17, -13
    .db 11, 11, 2, -19
    .db 12, 9, -11, -13
    .assert $ == $5F09

    .org $5FB7
; The box's damage from its base: with an extra damage on page D2 that
; alone is added; else by the equipped item, from the list or doubled,
; plus half, or half; never less than one point.
func_07_5fb7:
    ld e, player_object + obj_local_3a
    ld a, [de]
    ld b, a
    cpl
    inc a
    srl a
    cpl
    inc a
    ld c, a                 ; half, toward zero
    ld a, [item_use_records + obj_local_3a]
    and a
    jr z, .items
    add b
    jr .store
.items:
    ld a, [equipped_item]
    ld e, a
    ld hl, follower_damage_adjust_list
    call func_1dc4
    jr nc, .by_item
    add b
    jr .store
.by_item:
    ld a, e
    cp $07
    jr nz, .nine
    ld a, b
    add a
    jr .store
.nine:
    cp $09
    jr nz, .ten
    ld a, b
    add c
    jr .store
.ten:
    cp $0A
    ld a, c
    jr z, .store
    ld a, b
.store:
    bit 7, a
    jr nz, .damage
    ld a, $FF
.damage:
    ld e, player_object + obj_damage
    ld [de], a
    ret
    .assert $ <= $6003

    .org $6003
; Equipped item, amount added to the base damage; 0 ends it.
follower_damage_adjust_list:
    .db $01, $FF, $02, $FE, $03, $FD, $04, $01, $05, $01, $06, $01, $00
    .assert $ == $6010

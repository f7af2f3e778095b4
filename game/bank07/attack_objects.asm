; The attack objects of the second character, made by its code: id 0x2A,
; a shot that flies from the second character the way it faces and works
; the tile under it until it meets a fully solid cell; id 0x28, a hit box
; beside the controlled character for 20 frames that works the tiles
; around it; and id 0x2B, an unseen box in front of the second character
; for 12 frames that tells it when it struck something.
    .include "shared_names.inc"
    .bank 7

    .org $4FEA
; Id 0x2B: ends at a hit or a tile that reacts to action 0x12, with the
; second character's local_35 = 1; or quietly after its twelfth run.
func_07_4fea:
    ld e, player_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    call func_07_497b
    call func_23a5          ; HL = the state
    inc l
    inc l
    ld [hl], $0C            ; counter
.run:
    call func_07_5019
    ld e, player_object + obj_collision_result
    ld a, [de]
    bit 1, a
    jr nz, .struck
    ld a, $12
    call func_2b36
    jr c, .struck
    call func_2391
    ret nz
    jr .delete
.struck:
    ld a, $01
    ld [second_character_record + obj_local_35], a
.delete:
    jp func_2c29
    .assert $ == $5019

    .org $5655
; Id 0x2A.
func_07_5655:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_07_565d, func_07_5691
    .assert $ == $565D

; Set up beside the second character, facing its way at 3 pixels a frame;
; it first moves on the next frame.
func_07_565d:
    call func_23a5          ; HL = the state
    ld l, player_object + obj_speed
    ld [hl], $78
    ld a, [second_character_record + obj_direction]
    add a
    add a
    add a
    ld l, player_object + obj_angle
    ld [hl], a
    rrca
    rrca
    ld hl, shot_start_offsets
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld hl, second_character_record
    call func_2232
    sub $02
    ld [de], a              ; z, two pixels up
    call func_07_497b
    xor a
    call func_07_49ca
    .assert $ == $5686
    jp func_1dfa
    .assert $ == $5689

; By the second character's direction: dy, dx.
shot_start_offsets:
    .db $F0, $00
    .db $00, $0C
    .db $08, $00
    .db $00, $F4
    .assert $ == $5691

; Flies on, works the tile under it, and ends on a cell whose four
; quarters are solid (the low nibble only is looked at).
func_07_5691:
    call func_1fdb
    ld a, $01
    call func_2b36
    call func_149b
    and $0F
    cp $0F
    jp z, func_2c29
    jp func_07_49c1
    .assert $ == $56A6

    .org $5A8C
; Id 0x28: 20 frames of hit box and tile actions after its set-up frame.
func_07_5a8c:
    ld e, player_object + obj_state
    ld a, [de]
    and a
    jr z, .set_up
    call func_07_5aab
    call func_07_5ad4
    ld h, d
    ld l, player_object + obj_counter
    dec [hl]
    ret nz
    jp func_2c29
.set_up:
    call func_23a5          ; HL = the state
    ld l, player_object + obj_counter
    ld a, $14
    ld [hl], a
    call func_07_497b
    .assert $ == $5AAB
; The hit box beside the controlled character: by the second character's
; facing when it has id 0x0B, else the one wide box.
func_07_5aab:
    ld hl, attack_box_table
    ld a, [second_character_record + obj_id]
    cp $0B
    ld a, $04               ; the wide box follows the four
    jr nz, .place
    ld a, [second_character_record + obj_direction]
.place:
    jp func_07_5e58
    .assert $ <= $5AC0

    .org $5AC0
; Radius y, radius x, dy, dx from the controlled character: up, right, down,
; left, then the wide box.
attack_box_table:
    .db $10, $0C, $F4, $00
    .db $0C, $12, $FE, $08
    .db $10, $0C, $08, $00
    .db $0C, $12, $FE, $F8
    .db $18, $18, $10, $00
    .assert $ == $5AD4

; Tile actions at the points around the box: action 0x0F at four points for
; the second character with id 0x0B, else action 0x11 at nine.
func_07_5ad4:
    ld hl, attack_points_0b
    ld a, [second_character_record + obj_id]
    cp $0B
    ld a, $0F
    jr z, .points
    ld hl, attack_points
    ld a, $11
.points:
    push af
.point:
    ld e, player_object + obj_y
    ld a, [de]
    add [hl]
    ld b, a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add [hl]
    ld c, a
    inc hl
    pop af
    push af
    push hl
    call func_2b3d
    pop hl
    ld a, [hl]
    inc a
    jr nz, .point
    pop af
    ret
    .assert $ <= $5B03

    .org $5B03
; dy, dx pairs, 0xFF-ended.
attack_points_0b:
    .db $F8, $08, $F8, $F8, $08, $08, $08, $F8, $FF
attack_points:
    .db $00, $00, $F0, $F0, $F0, $00, $F0, $10, $00, $F0, $00, $10
    .db $10, $F0, $10, $00, $10, $10, $FF
    .assert $ == $5B1F

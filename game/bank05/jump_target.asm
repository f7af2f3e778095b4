; The jump target of the controlled character: a kind and a cell that some
; jumps must land on exactly, aimed at in flight and snapped to on landing;
; and state 5, the healing jump onto a fixed cell with its fades.
    .include "shared_names.inc"
    .bank 5

jump_target_kind equ first_character_record + obj_local_37
jump_target_cell equ first_character_record + obj_local_38

; State 5: a jump onto cell 0x13, steps by the animation's marks, a jump
; off to the right.
    .org $51FF
func_05_51ff:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $5203
    .dw .jump, .flight, .event
    .assert $ == $5209
.jump:
    call func_23aa          ; HL = sub_state
    ld l, obj_speed
    ld [hl], $14
    ld a, 2
    ld l, $13
    call func_05_5f42
    ld bc, $FE80
    call func_2358          ; speed_z = BC
    ld a, $81
    ld [player_airborne], a
    ld a, $2F
    jp func_2a51
    .assert $ == $5227
.flight:
    call func_2a36
    call func_05_5f48
    call func_1fdb          ; no walls
    ld c, $20
    call func_1f04          ; NZ while in the air
    ret nz
    call func_23aa
    jp func_05_5f6b
    .assert $ == $523C
.event:
    call func_2a36
    ld hl, first_character_record + obj_anim_param
    ld a, [hl]
    ld [hl], 0
    rst $00
    .assert $ == $5246
    .dw .nothing, .darken, .heal, .brighten, .jump_off
    .assert $ == $5250
.darken:
    call func_31d0
    ld a, 6
    ld [palette_fade_delay], a
    ret
    .assert $ == $5259
.heal:
    ld hl, player_health_max
    ld a, [hl-]
    ld [hl], a
    .assert $ == $525E
.nothing:
    ret
.brighten:
    jp func_31fb
    .assert $ == $5262
.jump_off:
    ld bc, $FE80
    call func_2358          ; HL = speed_z + 1
    ld l, obj_direction
    ld [hl], 1
    inc l
    ld [hl], 8              ; angle
    ld l, obj_speed
    ld [hl], $14
    ld a, $81
    ld [player_airborne], a
    jp func_05_5ba7
    .assert $ <= $527B

; No target.
    .org $5F3B
func_05_5f3b:
    ld hl, jump_target_kind
    xor a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $5F42
; Target kind A on cell L, aimed at at once.
func_05_5f42:
    ld c, l
    ld h, d
    ld l, obj_local_37
    ld [hl+], a
    ld [hl], c
    .assert $ == $5F48
; The angle toward the target point, when there is a target.
func_05_5f48:
    ld a, [jump_target_kind]
    and a
    ret z
    call .point
    call func_1e62          ; the angle toward (B, C)
    ld [first_character_record + obj_angle], a
    ret
; B, C = the target point of kind A (its tail lies beyond the snap).
.point:
    add a, a
    add a, low(jump_target_offsets - 2)
    ld l, a
    ld h, high(jump_target_offsets)
    ld a, [jump_target_cell]
    ld c, a
    and $F0
    add a, [hl]
    ld b, a
    jr func_05_5f6b.point_x
    .assert $ == $5F67
; (dy, dx) of the target point in its cell, by kind.
jump_target_offsets:
    .db $02, $08, $0C, $08
    .assert $ == $5F6B
; On landing: onto the target point exactly, and no target any more.
func_05_5f6b:
    ld a, [jump_target_kind]
    and a
    ret z
    call func_05_5f48.point
    ld hl, first_character_record + obj_y
    ld [hl], b
    ld l, obj_x
    ld [hl], c
    jr func_05_5f3b
.point_x:
    inc l
    ld a, c
    swap a
    and $F0
    add a, [hl]
    ld c, a
    ret
    .assert $ <= $5F89

; Id 0x7B: a block that turns a quarter turn in every cycle of its
; animation; while the pull item acts it carries a player who faces it
; round to the next side. Bit 7 of sub_id ties the turning to a toggle bit.
    .include "shared_names.inc"
    .bank $09

    .org $74F2
; The player stays attached to the block while the count runs.
func_09_74f2:
    ld h, d
    ld l, scripted_object + obj_counter
    ld a, [hl]
    and a
    jr z, .dispatch
    dec [hl]
    jr z, .dispatch
    ld a, d
    ld [player_attached_page], a
.dispatch:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7504
    .dw .start, turn_block_idle, turn_block_carry
    .assert $ == $750A
.start:
    call func_239b
    call func_15e9
    ld a, 7
    call func_248d
    jp func_1e27

; A carry starts only at rest in the cycle, with the player facing the
; block; without the pull item a player on top may step on.
turn_block_idle:
    call func_1432
    ld [hl], $3F
    call func_09_75e7
    call nc, func_25b8
    call func_261d
    ret nc
    ld a, [pull_item_state]
    and a
    jr z, .step_on
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret nz
    ld c, $18
    call func_1f60
    srl a
    ld e, scripted_object + obj_direction
    ld [de], a
    ld b, a
    ld a, [first_character_record + obj_direction]
    xor 2
    cp b
    ret nz
    call func_09_75e7
    ret c
    call func_239b
    jp func_09_75e1
.step_on:
    ld a, [player_attached_page]
    and a
    ret nz
    ld c, $18
    call func_1f60
    srl a
    ret nz
    ld a, [player_tile]
    cp $3F
    ret nz
    ld a, [first_character_record + obj_state]
    cp 1
    ret nz
    ld a, 2
    ld [player_state_request], a
    xor a
    ld [player_state_request_args + 1], a
    ret

; The player along the chord of the turn; at its last frame on the next
; side clockwise, facing the block. Letting go of the pull item ends it.
turn_block_carry:
    call func_09_75e1
    call func_25b8
    ld a, [pull_item_state]
    bit 1, a
    jr z, turn_block_carry.end
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    cp $FF
    jr z, turn_block_carry.last
    add a
    ld c, a
    ld e, scripted_object + obj_direction
    ld a, [de]
    jp func_09_758d
    .assert $ == $758D

; The player at the offset of side A, step C / 2.
func_09_758d:
    ld hl, turn_carry_offsets
    add a
    add a
    add a
    rst $10
    ld a, c
    rst $10
    ld e, scripted_object + obj_y
    ld a, [de]
    add [hl]
    ld [first_character_record + obj_y], a
    inc hl
    ld e, scripted_object + obj_x
    ld a, [de]
    add [hl]
    ld [first_character_record + obj_x], a
    ret
turn_block_carry.last:
    ld e, scripted_object + obj_direction
    ld a, [de]
    inc a
    and 3
    ldh [hram_temp + 1], a
    ld c, 0
    call func_09_758d
    ldh a, [hram_temp + 1]
    xor 2
    ld [first_character_record + obj_direction], a
turn_block_carry.end:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    ret
    .assert $ <= $75C1

    .org $75C1
turn_carry_offsets:
    .db $F0, $00, $F4, $04, $F8, $08, $FC, $0C
    .db $00, $10, $04, $0C, $08, $08, $0C, $04
    .db $10, $00, $0C, $FC, $08, $F8, $04, $F4
    .db $00, $F0, $FC, $F4, $F8, $F8, $F4, $FC
    .assert $ == $75E1

func_09_75e1:
    ld e, scripted_object + obj_counter
    ld a, $14
    ld [de], a
    ret
    .assert $ == $75E7

; Carry when the block is tied to a toggle bit that is clear.
func_09_75e7:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rlca
    ret nc
    ld a, [de]
    and 7
    ld hl, toggle_flags
    call func_0205
    ret nz
    scf
    ret
    .assert $ <= $75FA

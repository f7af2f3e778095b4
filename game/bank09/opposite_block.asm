; Id 0x63, a block that answers every block slide of the room by sliding
; one cell the other way, when that cell is free; the record marks the
; block's cell and is never drawn.
    .include "shared_names.inc"
    .bank $09

    .org $5081
func_09_5081:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw opposite_block_wait, opposite_block_own_slide
    .assert $ == $5089
opposite_block_wait:
    ld a, [shared_angle]
    and a
    ret z
    add a, $10
    and $1F
    ld c, a
    add a, 4
    add a, a
    swap a
    and 3
    ld hl, block_step_offset_table
    rst $10
    call func_2054
    add a, [hl]
    ldh [hram_temp + 2], a
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    jr nz, .refuse
; No record free: the announcement stays for the next frame.
    call func_3ac6
    ret nz
    ld [hl], $14
    ld l, scripted_object + obj_angle
    ld [hl], c
    ld bc, $FE00
    call func_2215
    ld l, scripted_object + obj_local_30
    call func_2054
    ld [hl], a
    ldh a, [hram_temp + 2]
    ld h, d
    ld l, scripted_object + obj_y
    call func_2076
    call func_239b
    jr .consume
.refuse:
    ld e, scripted_object + obj_state
    xor a
    ld [de], a
.consume:
    xor a
    ld [shared_angle], a
    ret
    .assert $ <= $50DA

    .org $50DA
; Cell offsets by direction: up, right, down, left.
block_step_offset_table:
    .db $F0, $01, $10, $FF
    .assert $ == $50DE

; Its own slide's announcement is swallowed.
opposite_block_own_slide:
    ld a, [shared_angle]
    and a
    ret z
    xor a
    ld e, scripted_object + obj_state
    ld [de], a
    ld [shared_angle], a
    ret
    .assert $ == $50EB

; Id 0x62, the reveal-order puzzle: once the room's enemies are gone the
; controller raises a spot on each cell they were defeated on; uncovering
; the spots in that order brings out a prize at each, any other order turns
; the spots still standing into enemies.
    .include "shared_names.inc"
    .bank $09

    .org $4F4E
func_09_4f4e:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw reveal_order_controller, func_09_4fb5
    .assert $ == $4F56
reveal_order_controller:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, reveal_order_wait
    .assert $ == $4F5E
.start:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    call func_239b
    ld a, 1
    ld [reveal_object_suppress], a
    xor a
    ld [reveal_order_next], a
    ld [reveal_order_failed], a
reveal_order_wait:
    ld a, [enemy_count]
    and a
    ret nz
    ld a, [reveal_order_cells]
    ld b, a
    ld c, 0
    call func_09_4fa5
    ld a, [reveal_order_cells + 1]
    ld b, a
    ld c, 1
    call func_09_4fa5
    ld a, [reveal_order_cells + 2]
    ld b, a
    ld c, 2
    call func_09_4fa5
    ld a, [reveal_order_cells + 3]
    ld b, a
    ld c, 3
    call func_09_4fa5
    jp func_3ad9
    .assert $ <= $4FA5

    .org $4FA5
; A spot for cell B, number C; none made when no record is free.
func_09_4fa5:
    call func_3ac6
    ret nz
    ld [hl], $62
    inc l
    ld [hl], 1
    inc l
    ld [hl], c
    ld l, scripted_object + obj_local_30
    ld [hl], b
    ret
    .assert $ <= $4FB5

    .org $4FB5
func_09_4fb5:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, spot_rising, spot_standing, spot_uncovered, spot_turning
    .assert $ == $4FC3
.start:
    call func_239b
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld h, d
    ld l, scripted_object + obj_y
    call func_2076
    ld bc, $0406
    call func_2495
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    call func_24ad
    .assert $ == $4FDD
; The ring's answer is not looked at: a lost tile leaves the spot working.
spot_rising:
    call func_2387
    ret nz
    call func_239b
    ld l, scripted_object + obj_local_30
    ld c, [hl]
    ld a, $F1
    call func_3a52
    .assert $ == $4FEC
; The uncovered cell is never cleared here: an old one counts at once.
spot_standing:
    ld a, [reveal_order_failed]
    and a
    jp nz, spot_turn
    call func_261d
    ld a, [revealed_cell]
    and a
    ret z
    ld b, a
    ld e, scripted_object + obj_local_30
    ld a, [de]
    cp b
    ret nz
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, reveal_order_next
    cp [hl]
    jr nz, .wrong
    inc a
    ld [hl], a
    dec a
    push af
    ld hl, fixed_scripted_record_1
    ld b, object_record_size
    call func_044b
    ld hl, fixed_scripted_record_1
    ld [hl], 1
    inc l
    ld [hl], $60
    inc l
    pop af
    ld bc, reveal_order_prizes
    call func_007e
    ld a, [bc]
    ld [hl+], a
    inc bc
    ld a, [bc]
    ld [hl], a
    ld bc, $F800
    call func_2215
    call func_239b
    ld a, $81
    ld [freeze_flags], a
    ret
; Out of order: the turn comes in the next frame.
.wrong:
    ld a, $5A
    call func_0c74
    ld a, 1
    ld [reveal_order_failed], a
    ret
    .assert $ <= $504B

    .org $504B
; [sub_id][param] of the prize at each spot.
reveal_order_prizes:
    .db $28, $09,  $03, $01,  $20, $00,  $30, $03
    .assert $ == $5053
spot_uncovered:
    ld a, [reveal_order_failed]
    and a
    ret z
    jr spot_turn
    .assert $ == $505A
; No enemy record free: the count runs through 0xFF and it tries again.
spot_turning:
    call func_2387
    ret nz
    call func_24ad
    call func_2e08
    ret nz
    ld [hl], $19
    call func_21fd
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld c, a
    ld a, $A0
    call func_3a52
    jp func_3ad9
spot_turn:
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $3C
    ld [de], a
    ret
    .assert $ <= $5081

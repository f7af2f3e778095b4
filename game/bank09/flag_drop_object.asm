; Id 0x64, waiting above the view until bit 7 of the room's flag byte is
; set; then it shows with its shadow, falls, bounces out and hands over to
; a player-side id 0x29 made in DD00.
    .include "shared_names.inc"
    .bank $09

    .org $50EB
func_09_50eb:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, flag_drop_waiting, flag_drop_showing, flag_drop_falling
    .dw flag_drop_hand_over, func_3ad9
    .assert $ == $50FB
; With the flag already set it hands over where it stands.
.start:
    call func_15e9
    call func_1956
    bit 7, a
    jr z, .waiting
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    jp func_1e03
.waiting:
    call func_2130
    ld e, scripted_object + obj_z
    ld [de], a
    call func_239b
    ret
    .assert $ <= $5119

    .org $5119
flag_drop_waiting:
    call func_1956
    bit 7, a
    ret z
    call func_239b
    inc l
    inc l
    ld [hl], $1E            ; counter
    ld a, $4D
    call func_0c74
    jp func_1dfa
    .assert $ <= $5131

    .org $5131
flag_drop_showing:
    call func_2387
    ret nz
    call func_239b
    .assert $ == $5138
flag_drop_falling:
    ld c, $10
    call func_232b
    ret nc
    call func_239b
    jr flag_drop_hand_over
    .assert $ == $5143

; DD00 taken: it waits where it lies.
flag_drop_hand_over:
    ld hl, $DD00
    ld a, [hl]
    and a
    ret nz
    ld [hl], 1
    inc l
    ld [hl], $29
    call func_21fd
    ld e, scripted_object + obj_related_object
    ld a, [de]
    ld [$DD00 + obj_related_object], a
    inc e
    ld a, [de]
    ld [$DD00 + obj_related_object + 1], a
    jp func_239b
    .assert $ <= $5160

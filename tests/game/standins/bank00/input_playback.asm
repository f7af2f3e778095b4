; Stand-in for the d-pad bits of the input angle.
    .include "shared_names.inc"
    .bank 0

; A = the d-pad bits of player_input_angle: 0 with bit 7 set, else entry
; angle / 4 of the table below. B, C, H and L kept; DE changes.
    .org $2949
func_2949:
    ld a, [player_input_angle]
    bit 7, a
    jr nz, .none
    rrca
    rrca
    add a, low(.dpad)
    ld e, a
    ld d, high(.dpad)
    ld a, [de]
    ret
.none:
    xor a
    ret
    .org $295C
.dpad:
    .db $40, $50, $10, $90, $80, $A0, $20, $60
    .assert $ <= $2964

    .org $2964
func_2964:
    ld b, h
    ld c, l
    ld hl, input_playback_mode
    ld [hl], 1
    inc l
    ld [hl], 0
    inc l
    ld [hl], 0
    inc l
    ld [hl+], a             ; bank
    ld [hl], c
    inc l
    ld [hl], b
    ret
    .assert $ <= $297A

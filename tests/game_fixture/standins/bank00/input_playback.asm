; Stand-in for starting input playback: the list at HL of ROM bank A is
; noted (input_playback_mode = 1, its bank and address, the timer 0); the
; playback itself is the character update's, which the tests stand in
; for. BC changed.
    .include "shared_names.inc"
    .bank 0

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

; Stand-in for the test of the timed effect's countdown.
    .include "shared_names.inc"
    .bank 0

; Z when event_countdown is 0; A = its high byte (bit 7 the pulse).
    .org $2B2F
func_2b2f:
    ld hl, event_countdown
    ld a, [hl+]
    or [hl]
    ld a, [hl]
    ret
    .assert $ <= $2B36

; Test code of the sound driver's frame, in the home bank's free room: it
; runs on whatever bank a VBlank maps.
    .include "shared_names.inc"
    .bank 0
    .org $3F80

; A far read of 3A:4000 that begins a set time after the line before the
; VBlank starts: B rounds of four M-cycles (B at least 1), then C NOPs of
; one (C at most 7). Returns the byte in A once a VBlank has come.
sound_control_test_far_read:
.line:
    ldh a, [$44]
    cp 143
    jr nz, .line
.rounds:
    dec b
    jr nz, .rounds
    ld hl, .sled + 7
    ld a, l
    sub c
    ld l, a
    jp hl
.sled:
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    ld a, $3A
    ld hl, $4000
    call sound_far_read_routine
    ld b, a
.vblank:
    ld a, [frame_ready]
    and a
    jr z, .vblank
    ld a, b
    ret
    .assert $ <= $3FB0

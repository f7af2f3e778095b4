; Subscreen kind 9: a still picture for 120 frames after its fade-in,
; which then closes by itself, without the usual close request (no sound
; 0x55, the text box left alone, a slower fade-out).
    .include "shared_names.inc"
    .bank 2

    .org $7572
func_02_7572:
    ld a, [screen_state]
    rst $00
    .dw func_02_757a
    .dw func_02_75a5
    .assert $ == $757A

; State 0: the picture loaded with the LCD off, sound command 0xF5.
func_02_757a:
    call func_02c1
    call func_047b
    call func_048b
    call func_04a9
    ld a, $F5
    call func_0c74
    ld a, $01
    call func_0602
    ld a, $01
    call func_04e7
    ld a, $78
    ld [splash_timer], a
    ld hl, screen_state
    inc [hl]
    call func_3171
    xor a
    jp func_02ea
    .assert $ == $75A5

; State 1: after the fade, 120 frames; then sound command 0xF6 and the
; runner's closing step with a fade to white.
func_02_75a5:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, splash_timer
    dec [hl]
    ret nz
    ld a, $F6
    call func_0c74
    ld hl, subscreen_state
    inc [hl]
    jp func_3144

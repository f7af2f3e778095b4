; Stand-ins for the text control codes: the dispatcher and the character
; delay.
    .include "shared_names.inc"
    .bank $3F

; The dispatcher carries out 0x00 (the text ends: text_line_end = 0), 0x01
; (the line ends: 1) and 0x0E (its argument becomes the one-shot sound of the
; next character). Any other code is stepped over with no argument and no
; effect. A = the code, HL = the position behind it.
    .org $5713
func_3f_5713:
    cp $02
    jr c, .end
    cp $0E
    ret nz
    call func_3f_56fe
    ld [text_extra_sound], a
    ret
.end:
    ld [text_line_end], a
    ret
    .assert $ <= $5739

; The character delay: the default delay of text_speed_option, 7, 5, 4, 3 or
; 2 frames.
    .org $5885
func_3f_5885:
    ld a, [text_speed_option]
    cpl
    add 7                   ; 6 - option
    cp 6
    ret nz
    inc a
    ret
    .assert $ <= $5893

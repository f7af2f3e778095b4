; Stand-in for the text control-code dispatcher. Carried out: 0x00 (the
; text ends: text_line_end = 0), 0x01 (the line ends: 1) and 0x0E (its
; argument becomes the one-shot sound of the next character). Any other code
; is stepped over with no argument and no effect.
    .include "shared_names.inc"
    .bank $3F

    .org $5713
; A = the code, HL = the position behind it.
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

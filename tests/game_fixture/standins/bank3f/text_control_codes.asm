; Stand-in for the control codes' character delay: the default delay of
; text_speed_option, 7, 5, 4, 3 or 2 frames.
    .include "shared_names.inc"
    .bank $3F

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

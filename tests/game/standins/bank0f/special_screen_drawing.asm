; Stand-in for the special screen mode's display rebuild after a menu; it
; draws nothing and leaves the display registers alone.
    .bank $0F

    .org $704D
func_0f_704d:
    ret

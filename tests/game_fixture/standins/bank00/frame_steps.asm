; Stand-ins for the game-play frame and its variants: no object runs or is
; drawn.
    .bank 0

    .org $3382
func_3382:
    ret
    .org $3445
func_3445:
    ret
    .org $3460
func_3460:
    ret

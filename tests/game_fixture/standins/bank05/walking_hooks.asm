; Stand-in for the hole pull of the controlled character: the character is
; neither pulled nor made to fall.
    .bank 5

    .org $5DD9
func_05_5dd9:
    ret

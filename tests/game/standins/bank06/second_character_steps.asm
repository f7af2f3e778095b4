; Stand-in for the second character's scene dispatch (ids 0x0F-0x12):
; nothing happens.
    .bank $06

    .org $69C9
func_06_69c9:
    ret

; Stand-ins for the controlled character's caught (0x0C) and swallowed
; (0x0D) states: their steps do nothing.
    .bank 5

    .org $50E8
func_05_50e8:
    ret

    .org $519A
func_05_519a:
    ret

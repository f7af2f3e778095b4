; Stand-in for keeping a carried record at the controlled character: it is
; not moved.
    .bank 6

    .org $5429
func_06_5429:
    ret

; Stand-in for the carried object's follow step: it does not move.
    .bank 6

    .org $5429
func_06_5429:
    ret

; Stand-in for the pull toward the landing cell: the angle is left alone.
    .bank 5

    .org $5F48
func_05_5f48:
    ret

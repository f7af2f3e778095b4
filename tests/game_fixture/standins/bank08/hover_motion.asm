; Stand-in for the hovering motion of a scripted record: it stays put.
    .bank $08

    .org $50F6
func_08_50f6:
    ret

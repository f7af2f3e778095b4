; Stand-in for the ledge push of the controlled character: nothing is pushed.
    .bank 5

    .org $5F89
func_05_5f89:
    ret

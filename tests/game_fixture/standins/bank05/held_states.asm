; Stand-in for the defeat state's entry: nothing is run.
    .bank 5

    .org $4E8F
func_05_4e8f:
    ret

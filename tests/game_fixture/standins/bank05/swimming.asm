; Stand-in for the ground-effect dispatch: nothing is run.
    .bank 5

    .org $5627
func_05_5627:
    ret

; Stand-in for the side-view control mode: nothing is run.
    .bank 5

    .org $58B2
func_05_58b2:
    ret

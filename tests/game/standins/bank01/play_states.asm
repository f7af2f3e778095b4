; Stand-in for the play state machine: no state runs.
    .bank 1

    .org $57B1
func_01_57b1:
    ret

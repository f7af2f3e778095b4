; Stand-in for the top-level game-state machine: no state runs.
    .bank 3

    .org $4CC9
func_03_4cc9:
    ret

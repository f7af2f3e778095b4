; Stand-in for the state machine of the scripted screens: no screen runs.
    .bank 3

    .org $4E8E
func_03_4e8e:
    ret

; Stand-in for the frame graphics of the two characters: none are made.
    .bank 6

    .org $44BF
func_06_44bf:
    ret

; Stand-in for the loop over the secondary records: none runs.
    .bank $10

    .org $61DC
func_10_61dc:
    ret

; Stand-in for the secondary-object loop: no secondary object runs.
    .bank $10

    .org $61DC
func_10_61dc:
    ret

; Stand-in for the runner of the scripted records: none is run.
    .bank 0

    .org $3B0A
func_3b0a:
    ret

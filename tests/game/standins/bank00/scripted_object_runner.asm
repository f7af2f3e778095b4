; Stand-in for the scripted-object runner: no handler runs.
    .bank 0

    .org $3B0A
func_3b0a:
    ret

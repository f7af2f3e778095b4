; Stand-in for the per-frame update of the two characters: neither runs.
    .bank 5

    .org $4000
func_05_4000:
    ret

; Stand-in for the per-frame tile-map update step: no job or channel runs.
    .bank 4

    .org $575E
func_04_575e:
    ret

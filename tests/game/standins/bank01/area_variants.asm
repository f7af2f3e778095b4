; Stand-in for recomputing area_variant from the current area: it is kept.
    .bank 1

    .org $7E6E
func_01_7e6e:
    ret

; Stand-in for the consumer of the tile-change ring: no change is applied.
    .bank 4

    .org $6B25
func_04_6b25:
    ret

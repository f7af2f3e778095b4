; Stand-in for the consumer of the tile-change ring: no change is applied;
; SVBK = 0 afterwards, as the real one leaves it.
    .bank 4

    .org $6B25
func_04_6b25:
    xor a
    ldh [$70], a
    ret

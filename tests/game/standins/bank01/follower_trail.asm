; Stand-in for the follower trail: no record follows; SVBK = 0 afterwards.
    .bank 1

    .org $48DA
func_01_48da:
    xor a
    ldh [$70], a
    ret

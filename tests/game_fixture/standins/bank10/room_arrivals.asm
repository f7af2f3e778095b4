; Stand-ins for the parked object, the companion and the object of game
; flag 0x0B: none arrives.
    .bank $10

    .org $5EA0
func_10_5ea0:
    ret

    .org $5ED0
func_10_5ed0:
    ret

    .org $5F86
func_10_5f86:
    ret

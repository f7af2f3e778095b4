; Stand-in for the services of the item-use records (C = 0, 1 or 2): none
; is done.
    .bank 6

    .org $4822
func_06_4822:
    ret

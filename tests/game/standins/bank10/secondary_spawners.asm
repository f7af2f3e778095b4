; Stand-ins for the two group spawners of secondary records: none is made.
    .bank $10

    .org $5E56
; local_32 = 1.
func_10_5e56:
    ret

    .org $5E5A
; local_32 = 0.
func_10_5e5a:
    ret

; Stand-ins for the room's placement list and the runner of a list at DE:
; no object is made.
    .bank $11

    .org $58B5
func_11_58b5:
    ret

    .org $58DF
func_11_58df:
    ld de, $5A5A
    ret

; Stand-ins for hittable behaviours of bank 0x0E, the first and last ids of
; the bank: nothing is done.
    .bank $0E

    .org $45A2
; Id 0x70.
func_0e_45a2:
    ret

    .org $7B41
; Id 0x7F.
func_0e_7b41:
    ret

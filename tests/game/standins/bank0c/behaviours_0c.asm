; Stand-ins for hittable behaviours of bank 0x0C, the first and last ids of
; the bank: nothing is done.
    .bank $0C

    .org $450F
; Id 0x08.
func_0c_450f:
    ret

    .org $6726
; Id 0x2F.
func_0c_6726:
    ret

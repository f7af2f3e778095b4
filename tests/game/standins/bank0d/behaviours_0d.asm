; Stand-ins for hittable behaviours of bank 0x0D: nothing is done.
    .bank $0D

    .org $450F
; Id 0x30.
func_0d_450f:
    ret

    .org $5E80
; Id 0x45.
func_0d_5e80:
    ret

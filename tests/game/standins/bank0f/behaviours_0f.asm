; Stand-ins for hittable behaviours of bank 0x0F: nothing is done (id 0x00's
; behaviour is a single RET in the game too).
    .bank $0F

    .org $5834
; Id 0x00.
func_0f_5834:
    ret

; Stand-ins for the camera and the display registers of the special screen
; mode: neither moves anything.
    .bank $0F

    .org $7159
func_0f_7159:
    ret

    .org $7182
func_0f_7182:
    ret

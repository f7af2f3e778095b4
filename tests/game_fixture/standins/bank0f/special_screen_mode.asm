; Stand-ins for the per-frame display step, the camera and the display
; registers of the special screen mode: none moves or sets anything.
    .bank $0F

    .org $704D
func_0f_704d:
    ret

    .org $7159
func_0f_7159:
    ret

    .org $7182
func_0f_7182:
    ret

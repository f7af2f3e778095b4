; Stand-ins for the special screen mode: its state machine, camera and
; display registers; none moves or sets anything.
    .bank $0F

    .org $6F75
func_0f_6f75:
    ret

    .org $7159
func_0f_7159:
    ret

    .org $7182
func_0f_7182:
    ret

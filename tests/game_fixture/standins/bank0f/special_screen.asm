; Stand-ins for the special screen mode: its state machine, display step and
; display registers; none changes anything.
    .bank $0F

    .org $6F75
func_0f_6f75:
    ret

    .org $704D
func_0f_704d:
    ret

    .org $7182
func_0f_7182:
    ret

; Stand-ins for the start of a path program and its next command (a label
; inside the start's room, where the home bank calls): nothing moves.
    .bank $0D

    .org $798F
; The start.
func_0d_798f:
    ret

    .org $79AE
; The next command.
func_0d_79ae:
    ret

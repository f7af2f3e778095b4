; Stand-in for the object-script command dispatch: every command is its
; byte alone and ends the frame.
    .bank $0B

    .org $4000
; The command A at HL: HL past it, no carry (the frame ends here).
func_0b_4000:
    inc hl
    and a
    ret

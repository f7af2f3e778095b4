; Stand-in for the one-time hints: every hint counts as shown now (carry),
; and no flag or text box changes.
    .bank 6

    .org $42E6
; Hint text A.
func_06_42e6:
    scf
    ret

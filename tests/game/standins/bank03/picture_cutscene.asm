; Stand-in for the cutscene of the descending picture: nothing runs.
    .bank 3

    .org $66FE
func_03_66fe:
    ret
; Where the play sub-state enters it.
.step:
    ret

; Stand-in for the copy screen of the file menu: no step runs.
    .bank $02

    .org $42A4
; The copy screen.
func_02_42a4:
    ret

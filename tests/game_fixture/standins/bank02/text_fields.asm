; Stand-in for the file names' drawer of the file menu: nothing is drawn.
    .bank $02

    .org $49E2
; The names of the three slots.
func_02_49e2:
    ret

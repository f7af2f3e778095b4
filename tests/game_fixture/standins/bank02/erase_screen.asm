; Stand-in for the erase screen of the file menu: no step runs.
    .bank $02

    .org $4399
; The erase screen.
func_02_4399:
    ret

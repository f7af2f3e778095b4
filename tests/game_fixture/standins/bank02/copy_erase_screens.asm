; Stand-ins for the copy and erase screens: no step runs.
    .bank $02

    .org $42A4
; The copy screen.
func_02_42a4:
    ret

    .org $4399
; The erase screen.
func_02_4399:
    ret

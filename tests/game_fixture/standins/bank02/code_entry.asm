; Stand-ins for the new file by code and the code subscreen: no step runs.
    .bank $02

    .org $44E6
; The new file by code.
func_02_44e6:
    ret

    .org $4531
; The code subscreen.
func_02_4531:
    ret

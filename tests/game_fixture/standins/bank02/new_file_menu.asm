; Stand-ins for the new-file menu and the new file by name: no step runs.
    .bank $02

    .org $423D
; The new-file menu.
func_02_423d:
    ret

    .org $4470
; The new file by name.
func_02_4470:
    ret

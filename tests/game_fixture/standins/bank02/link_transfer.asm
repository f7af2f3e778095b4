; Stand-ins for the link-cable file transfer screen, from the file menu and as a subscreen: no step runs.
    .bank $02

    .org $4AE2
; The transfer as a subscreen.
func_02_4ae2:
    ret

    .org $4AE9
; The transfer in the file menu.
func_02_4ae9:
    ret

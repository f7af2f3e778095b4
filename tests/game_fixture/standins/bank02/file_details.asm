; Stand-ins for the redraw of the selected file's details: nothing is drawn.
    .bank $02

    .org $4A0A
; The selected file's details.
func_02_4a0a:
    ret

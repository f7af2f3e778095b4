; Stand-ins for the file select screen's states: the start of the menu and the file select; neither draws nor changes a state.
    .bank $02

    .org $4145
; The start of the menu.
func_02_4145:
    ret

    .org $4161
; The file select.
func_02_4161:
    ret

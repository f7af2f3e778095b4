; Stand-ins for the status bar's set-up and upkeep: nothing is drawn or stepped.
    .bank $02

    .org $5127
; The status-bar set-up.
func_02_5127:
    ret

    .org $5173
; The status-bar upkeep.
func_02_5173:
    ret

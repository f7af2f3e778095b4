; Stand-ins for the floor map's drawing: nothing is drawn.
    .bank $02

    .org $66E1
; The floor labels.
func_02_66e1:
    ret

    .org $6743
; The floor column.
func_02_6743:
    ret

    .org $6791
; The window shown.
func_02_6791:
    ret

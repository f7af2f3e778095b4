; Stand-ins for the code list screen: no step runs.
    .bank $02

    .org $73A5
; The code list.
func_02_73a5:
    ret

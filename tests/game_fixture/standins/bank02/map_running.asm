; Stand-in for the map subscreen's running step: nothing moves or closes.
    .bank $02

    .org $6016
; The running step of kind 2.
func_02_6016:
    ret

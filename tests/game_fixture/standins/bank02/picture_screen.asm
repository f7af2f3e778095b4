; Stand-ins for the timed picture screen: no step runs.
    .bank $02

    .org $7572
; The timed picture.
func_02_7572:
    ret

; Stand-in for the screen state machine after a defeat: no state runs.
    .bank $02

    .org $72B1
func_02_72b1:
    ret

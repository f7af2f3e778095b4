; Stand-ins for the second-name entry subscreen: no step runs.
    .bank $02

    .org $44A0
; The second-name entry.
func_02_44a0:
    ret

; Stand-in for the destination choice's states (subscreen kind 5): nothing
; changes.
    .bank $02

    .org $5E0C
; The state step of kind 5.
func_02_5e0c:
    ret

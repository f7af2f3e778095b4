; Stand-ins for the value-list screen: no step runs.
    .bank $02

    .org $6C67
; The value list and equip slots.
func_02_6c67:
    ret

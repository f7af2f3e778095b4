; Stand-ins for the inventory subscreen: no step runs.
    .bank $02

    .org $54D8
; The inventory.
func_02_54d8:
    ret

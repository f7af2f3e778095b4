; Stand-in for the cross-fade step of bank 1: no colour is mixed.
    .bank 0

; HL = the level byte.
    .org $35EC
func_35ec:
    ret

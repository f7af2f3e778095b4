; Stand-ins for ending the item objects and letting go of a carried
; record: no object is ended or let go; carry_state and carried_object
; are cleared.
    .include "shared_names.inc"
    .bank 0

; The item-use objects ended.
    .org $2B57
func_2b57:
    ret

; Let go of the carried record.
    .org $2B8A
func_2b8a:
    xor a
    ld [carry_state], a
    ld [carried_object], a
    ret
    .assert $ <= $2BB9

; Stand-ins for removing the item objects and letting go of a carried
; object: no record is removed or released; the carry bytes are cleared.
    .include "shared_names.inc"
    .bank 0

    .org $2B57
func_2b57:
    ret

    .org $2B8A
; carry_state = carried_object = 0.
func_2b8a:
    xor a
    ld [carry_state], a
    ld [carried_object], a
    ret
    .assert $ <= $2BB9

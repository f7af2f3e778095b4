; Stand-ins for ending the item-use objects and letting go of a carried
; object: no item-use object is ended and no carried record is dropped;
; carry_state and carried_object are cleared.
    .include "shared_names.inc"
    .bank 0

    .org $2B57
func_2b57:
    ret

    .org $2B8A
func_2b8a:
    xor a
    ld [carry_state], a
    ld [carried_object], a
    ret
    .assert $ <= $2BB9

; Item-use upkeep and the item records: player_item_busy = its setting
; (func_2b5f.busy), as an item record that holds the character leaves it.
    .org $2B5F
func_2b5f:
    ld a, [.busy]
    ld [player_item_busy], a
    ret
.busy:
    .db 0
    .assert $ <= $2B75

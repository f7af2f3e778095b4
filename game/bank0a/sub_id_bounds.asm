; Bounds for the sub_id jumps and look-ups of bank 0x0A's set-ups whose
; tables have code or other data behind them. A set-up calls one in place of
; the load of its sub_id: below the table's count it returns with A = the
; sub_id; at or past it (no maker or placement gives such a sub_id) it
; drops that return and deletes the record, so the words after the table
; are never used. The row forms count the sub_id without bit 7, as the RST 00
; that follows them drops it. They sit in the bank's free room.
    .include "shared_names.inc"
    .bank $0A

    .org $7CB0
setup_sub_id_row_below_2:
    ld l, 2
    jr setup_sub_id_row_below_l
setup_sub_id_row_below_4:
    ld l, 4
    jr setup_sub_id_row_below_l
setup_sub_id_row_below_6:
    ld l, 6
    jr setup_sub_id_row_below_l
setup_sub_id_row_below_7:
    ld l, 7
    jr setup_sub_id_row_below_l
setup_sub_id_row_below_8:
    ld l, 8
setup_sub_id_row_below_l:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp l
    ld a, [de]
    ret c
    jr setup_sub_id_gone

setup_sub_id_below_5:
    ld l, 5
    jr setup_sub_id_below_l
setup_sub_id_below_8:
    ld l, 8
setup_sub_id_below_l:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp l
    ret c
setup_sub_id_gone:
    pop hl                  ; not back to the set-up
    jp func_3ad9
    .assert $ <= $7D50

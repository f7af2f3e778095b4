; The hover bob of a scripted record, shared with the handlers of other
; banks (through func_26e7): every 8th frame z takes the next height of a
; 64-frame cycle. It writes the $40 record of page D whatever class is
; current.
    .include "shared_names.inc"
    .bank $08

    .org $50F6
func_08_50f6:
    ld a, [frame_tick]
    and 7
    ret nz
    ld a, [frame_tick]
    and $38
    swap a
    rlca                    ; (frame_tick >> 3) AND 7
    ld hl, hover_bob_table
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_z
    ld [de], a
    ret
    .assert $ == $510D

hover_bob_table:
    .db -1, -2, -1, 0, 1, 2, 1, 0
    .assert $ == $5115

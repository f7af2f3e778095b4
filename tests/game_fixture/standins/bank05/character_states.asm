; Stand-ins for states of the controlled character: the start of the state
; 7 sequence (nothing dropped, nothing ended), and the state change of
; 05:5471 (state = A, sub_state = 0 of page D; the new state is not run).
    .include "shared_names.inc"
    .bank 5

    .org $4DED
func_05_4ded:
    ret

    .org $5471
func_05_5471:
    ld e, player_object + obj_state
    ld [de], a
    inc e
    xor a
    ld [de], a
    ret
    .assert $ <= $5485

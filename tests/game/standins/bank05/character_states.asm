; Stand-ins for states of the controlled character: the start of the state
; 7 sequence (nothing dropped, nothing ended), the state change of 05:5471
; (state = A, sub_state = 0 of page D; the new state is not run), the
; pending damage (none is applied) and the push along an angle (nothing
; moves).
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

    .org $422E
func_05_422e:
    ret

    .org $5C90
; Push the class-0x00 record of page D along angle C at speed B.
func_05_5c90:
    ret

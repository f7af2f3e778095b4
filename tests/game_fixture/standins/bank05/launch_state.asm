; Stand-in for the hop off a blocked landing tile: state 9 at its hop step
; (sub_state 6); nothing moves.
    .include "shared_names.inc"
    .bank 5

    .org $50A5
func_05_50a5:
    ld hl, first_character_record + obj_state
    ld [hl], 9
    inc l
    ld [hl], 6
    ret

; Stand-ins for the animation of a class-0x00 record: starting animation A
; records its number in local_30; no sequence entry is loaded, and the tick
; changes nothing.
    .include "shared_names.inc"
    .bank 0

    .org $2A36
func_2a36:
    ret

    .org $2A51
func_2a51:
    ld h, d
    ld l, player_object + obj_local_30
    ld [hl], a
    ret
    .assert $ <= $2A6C

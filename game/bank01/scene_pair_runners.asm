; Play sub-states 0x18 and 0x19: a step of one of the two variants of a
; bank-0x03 scripted sequence, then a game-play frame.
    .include "shared_names.inc"
    .bank 1

    .org $4CB1
func_01_4cb1:
    ld c, 0
    jr func_01_4cb5.step

func_01_4cb5:
    ld c, 1
.step:
    ld e, $03
    ld hl, $4B0A            ; cutscene_pair_select
    call func_008a
    call func_1601
    jp func_3382
    .assert $ == $4CC5

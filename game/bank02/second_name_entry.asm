; Subscreen kind 7: the save's second name retyped with the name entry.
    .include "shared_names.inc"
    .bank 2

    .org $44A0
func_02_44a0:
    call func_02_4c97
    call func_02_44a9
    jp func_02_47de
    .assert $ == $44A9

func_02_44a9:
    ld a, [screen_substate]
    rst $00
    .assert $ == $44AD
    .dw func_02_44b3
    .dw func_02_44c0
    .dw func_02_44c8
    .assert $ == $44B3

; The name screen in mode 1, then the fade-in.
func_02_44b3:
    ld a, $A0
    call func_0602
    ld a, $01
    call func_02_4601
    jp func_3171
    .assert $ == $44C0

; The entry once the fade has ended.
func_02_44c0:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_02_4696
    .assert $ == $44C8

; A name is kept with sound 0x56 and result 0; an empty one changes
; nothing and reports 1. Then the subscreen closes.
func_02_44c8:
    call func_02_45e6
    ld a, $01
    jr z, .result
    ld hl, file_name_table
    ld de, second_name
    ld b, $06
    call func_0462
    ld a, $56
    call func_0c74
    xor a
.result:
    ld [input_screen_result], a
    jp func_02_4f7b
    .assert $ == $44E6

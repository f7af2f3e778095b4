; Id 0x42, a talk object that faces the character: variant 0 stands only
; while game flag 0x13 is clear, variant 1 only once it is set, each with
; the talk script of its own text.
    .include "shared_names.inc"
    .bank $08

    .org $6CDD
func_08_6cdd:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_6ce5, func_08_6d0e
    .assert $ == $6CE5

; The presence test is made in the creation frame only, which already
; runs the script and the facing.
func_08_6ce5:
    ld a, $13
    call func_30c7
    ld b, 0
    jr nz, .flag_set
    inc b
.flag_set:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp b
    jp z, func_3ad9
    call func_15e9
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, flag_selected_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld a, 2
    call func_25cb
    .assert $ == $6D0E

func_08_6d0e:
    call func_250c
    jp func_2646
    .assert $ == $6D14

; The script of each variant, bank 0x0B.
flag_selected_scripts:
    .dw $5F1C, $5F1F
    .assert $ == $6D18

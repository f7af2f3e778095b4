; Id 0x52, a visible record whose conversation lies in its script, with
; message group 0x0B; it keeps running while the loop is restricted.
    .include "shared_names.inc"
    .bank $08

    .org $7B05
func_08_7b05:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7b0d, func_08_7b24
    .assert $ == $7B0D

; The script's first command runs in the next frame.
func_08_7b0d:
    call func_239b
    call func_15e9
    call func_26ac
    call func_1e27
    ld a, $0B
    call func_24f5
    ld hl, $6176            ; the conversation
    jp func_24fe
    .assert $ == $7B24

func_08_7b24:
    call func_25b8
    jp func_250c
    .assert $ == $7B2A

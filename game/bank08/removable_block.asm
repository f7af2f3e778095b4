; Id 0x5D, a small solid block that stands until the room sets the bit of
; its sub_id in block_release_bits; the last handler of the bank.
    .include "shared_names.inc"
    .bank $08

    .org $7F9B
func_08_7f9b:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7fa3, func_08_7fb1
    .assert $ == $7FA3

; Neither tested nor solid in the set-up frame.
func_08_7fa3:
    call func_15e9
    ld a, 6
    call func_248d
    ld l, scripted_object + obj_state
    inc [hl]
    jp func_1df1
    .assert $ == $7FB1

; A block deleted in this frame pushes nothing.
func_08_7fb1:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, block_release_bits
    call func_0205
    jp nz, func_3ad9
    jp func_261d
    .assert $ == $7FC0

; The rest of the bank, never run, after the tails that other listings
; place from 7FC0 on.
    .org $7FFF
    .db $08
    .assert $ == $8000

; Id 0x1C: an object that exists only with game flag 0x28 set or in the
; save variant, and is then driven by its script. The script's end
; changes nothing: the record stays on its end byte.
    .include "shared_names.inc"
    .bank $08

    .org $457E
func_08_457e:
    call func_23b9
    jp nz, func_250c
    ld a, $28
    call func_30c7
    jr nz, .stays
    call func_196b
    jp z, func_3ad9
.stays:
    call func_15e9
    call func_1e30
    ld hl, $4685            ; its script
    call func_24fe
    jp func_239b
    .assert $ == $45A0

; Id 0x5B, a solid animated figure with a palette of its own whose script
; reacts once to the character's approach; the handler plays sound 0x3D
; the first time the script's progress in local_37 reaches 4.
    .include "shared_names.inc"
    .bank $08

    .org $7F25
func_08_7f25:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7f2d, func_08_7f4c
    .assert $ == $7F2D

; Runs on into the first step in the same frame.
func_08_7f2d:
    call func_15e9
    ld a, $86
    call func_04e7
    ld a, $0B
    call func_24f5
    call func_26ac
    ld l, scripted_object + obj_angle
    ld [hl], 4
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ld hl, $6506            ; the reaction
    call func_24fe
    .assert $ == $7F4C

func_08_7f4c:
    call func_250c
    call func_08_7f55
    jp func_2686
    .assert $ == $7F55

; local_39 latches the sound for good.
func_08_7f55:
    ld e, scripted_object + obj_local_39
    ld a, [de]
    rst $00
    .dw func_08_7f5d, func_08_7f6d
    .assert $ == $7F5D

func_08_7f5d:
    ld e, scripted_object + obj_local_37
    ld a, [de]
    cp 4
    ret nz
    ld e, scripted_object + obj_local_39
    ld a, 1
    ld [de], a
    ld a, $3D
    jp func_0c74
    .assert $ == $7F6D

func_08_7f6d:
    ret
    .assert $ == $7F6E

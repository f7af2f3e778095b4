; Id 0x5C, a standing character whose script carries a talk and an item
; exchange; while the script marks its walk in local_3f the character
; neither turns nor is solid.
    .include "shared_names.inc"
    .bank $08

    .org $7F6E
func_08_7f6e:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7f76, func_08_7f8b
    .assert $ == $7F76

; Runs on into the first step in the same frame.
func_08_7f76:
    call func_15e9
    call func_239b
    ld l, scripted_object + obj_angle
    ld [hl], 4
    ld a, $0B
    call func_24f5
    ld hl, $654A            ; the talk and exchange
    call func_24fe
    .assert $ == $7F8B

func_08_7f8b:
    call func_250c
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    and a
    jp z, func_2646
    call func_25b8
    jp func_229b
    .assert $ == $7F9B

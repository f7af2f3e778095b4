; Id 0x10, a figure that its script drives with its own text group, and
; id 0x11, whose behaviour lives in bank 0x3F.
    .include "shared_names.inc"
    .bank $08

; The script does not run in the set-up frame; its end is not acted on,
; so an ended script stays on its end byte.
    .org $4110
func_08_4110:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, .running
    call func_239b
    call func_15e9
    ld a, $55
    call func_24f5
    ld hl, $45DE            ; the figure's script
    call func_24fe
    ld a, $2C
    call func_30d3
    ld a, $08
    ld [text_box_flags], a
    ld a, 2
    ld [text_box_position], a
    jp func_1e27
.running:
    ld bc, $1406
    call func_2495
    call func_250c
    jp func_25b8
    .assert $ <= $4147

; The far routine returns straight to the loop.
    .org $4147
func_08_4147:
    ld hl, $59B7
    ld e, $3F
    jp func_008a
    .assert $ == $414F

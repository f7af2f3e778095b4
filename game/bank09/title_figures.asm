; Id 0x75: figures of the title and opening screens: one runs its script
; and streams tiles as its animation goes; two drift left while the
; screen's count runs.
    .include "shared_names.inc"
    .bank $09

    .org $7299
func_09_7299:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $729D
    .dw .start, .running
    .assert $ == $72A1
.start:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .drifter
    ld hl, $6F48
    call func_24fe
    jp func_1e27
; Sub_id 2 is drawn behind sub_id 1.
.drifter:
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], $70
    ld l, scripted_object + obj_x
    ld [hl], $80
    ld l, scripted_object + obj_angle
    ld [hl], $18
    ld l, scripted_object + obj_speed
    ld [hl], 5
    cp 2
    jp z, func_1e30
    ld l, scripted_object + obj_counter
    ld [hl], 5
    jp func_1e27
    .assert $ <= $72D6

    .org $72D6
func_09_7299.running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $72DA
    .dw title_streamer, title_drifter, title_drift
    .assert $ == $72E0

; A marked animation entry loads its graphics group and copies the tiles
; on, once per entry.
title_streamer:
    call func_250c
    jp c, func_3ad9
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    ld b, a
    xor a
    ld [de], a
    push de
    ld a, b
    add $2F
    call func_0602
    ld a, $0C
    call func_05b6
    pop de
    ret
    .assert $ == $72FF

; Animates up to its fifth marked entry, then holds animation 4.
title_drifter:
    call func_23be
    jp nz, title_drift
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    jr z, title_drift
    xor a
    ld [de], a
    call func_2387
    jr nz, title_drift
    call func_23a0
    ld a, 4
    call func_25cb
    .assert $ == $731D
title_drift:
    ld a, [screen_vars + 1]
    and a
    ret z
    jp func_1fdb
    .assert $ <= $7326

; Id 0x74: scenery sprites of one palette: some stand, some animate, some
; follow the scroll of a scripted screen, some are there only by a game
; flag; two of them put a pair of sprites below themselves.
    .include "shared_names.inc"
    .bank $09

    .org $71E5
func_09_71e5:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $71E9
    .dw func_09_7203, func_09_7203, func_09_7233, func_09_7203, func_09_7244
    .dw func_09_7203, func_09_727d, func_09_7244, func_09_7203, func_09_7203
    .dw func_09_727d, func_09_727d, func_09_7288
    .assert $ == $7203

; y follows the screen's scroll byte, from the frame after the set-up.
func_09_7203:
    call func_09_7283
    jr nz, .follow
    .assert $ == $7208
func_09_7208:
    call func_239b
    ld a, $57
    call func_04e7
    call func_15e9
    jp func_1e15
func_09_7203.follow:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, follow_y_offsets
    rst $10
    ld a, [screen_vars + $0A]
    add [hl]
    ld e, scripted_object + obj_y
    ld [de], a
    jp func_25b8
    .assert $ <= $7229

    .org $7229
follow_y_offsets:
    .db $E8, $58, $00, $E0, $00, $10, $00, $00, $10, $10
    .assert $ == $7233

; Only while flag 0x17 is clear; it stands still with its pair.
func_09_7233:
    call func_09_7283
    ret nz
    ld a, $17
    call func_30c7
    jp nz, func_3ad9
    call func_09_725b
    jr func_09_7208
    .assert $ == $7244

; Only once flag 0x17 is set; sub_id 4 with its pair.
func_09_7244:
    call func_09_7283
    jp nz, func_25b8
    ld a, $17
    call func_30c7
    jp z, func_3ad9
    call func_09_7208
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 4
    ret nz
    .assert $ == $725B
; Sub_ids 0x0A and 0x0B below-left and below-right, each only when a
; record is free.
func_09_725b:
    ld bc, $30E8
    ld e, $0A
    call func_09_7268
    ld bc, $3018
    ld e, $0B
    .assert $ == $7268
; Id 0x74 of sub_id E at this record's y + B, x + C.
func_09_7268:
    call func_3ac6
    ret nz
    ld [hl], $74
    inc l
    ld [hl], e
    ld e, scripted_object + obj_y
    ld a, [de]
    add b
    ld l, e
    ld [hl], a
    ld e, scripted_object + obj_x
    ld a, [de]
    add c
    ld l, e
    ld [hl], a
    ret
    .assert $ == $727D

func_09_727d:
    call func_09_7283
    ret nz
    jr func_09_7208
    .assert $ == $7283

func_09_7283:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    ret
    .assert $ == $7288

; Only while flag 0x16 is clear.
func_09_7288:
    call func_09_7283
    jp nz, func_25b8
    ld a, $16
    call func_30c7
    jp nz, func_3ad9
    jp func_09_7208
    .assert $ == $7299

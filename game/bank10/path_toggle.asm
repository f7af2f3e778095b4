; A toggle that shuttles along a path program (id 0x0B): every hit flips
; its bit param of toggle byte 0 and its palette (2 while the bit is set).
; The path service turns each command into one of the states 8-12.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A; status 2 counts as 0.
    .org $4833
func_10_4833:
    dec a
    jr nz, .run
    ld e, secondary_object + obj_param
    ld a, [de]
    ld hl, toggle_flags
    xor [hl]
    ld [hl], a
    ld e, secondary_object + obj_attributes_base
    ld a, [de]
    dec a
    jr nz, .palette
    ld a, 2
.palette:
    ld [de], a
    inc e
    ld [de], a
    ld a, $7E
    call func_0c74
    ; The move or wait goes on in the frame of the hit.
.run:
    ld e, secondary_object + obj_state
    ld a, [de]
    cp 8
    jr nc, .step
    ld hl, path_table_secondary_0b
    call func_2d7a
    ld e, secondary_object + obj_param
    ld a, [de]
    ld hl, toggle_flags
    and [hl]
    ld a, 1
    jr z, .shown
    inc a
.shown:
    ld e, secondary_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    jp func_1e27
.step:
    sub 8
    rst $00
    .dw path_toggle_up, path_toggle_right, path_toggle_down, path_toggle_left, path_toggle_wait

; Up and left end exactly on the target; right and down keep the position
; they reached, and the target takes it.
path_toggle_up:
    ld h, d
    ld l, secondary_object + obj_local_32
    ld a, [hl]
    ld l, secondary_object + obj_y
    cp [hl]
    jr path_toggle_leg
path_toggle_right:
    ld h, d
    ld l, secondary_object + obj_x
    ld a, [hl]
    ld l, secondary_object + obj_local_33
    cp [hl]
    jr path_toggle_leg
path_toggle_down:
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    ld l, secondary_object + obj_local_32
    cp [hl]
    jr path_toggle_leg
path_toggle_left:
    ld h, d
    ld l, secondary_object + obj_local_33
    ld a, [hl]
    ld l, secondary_object + obj_x
    cp [hl]
; Carry: the leg goes on; else the second byte takes the first and the next
; command follows.
path_toggle_leg:
    jp c, func_1fdb
    ld [hl], a
    jp func_2d8e

; A wait of 0 lasts 256 frames.
path_toggle_wait:
    ld h, d
    ld l, secondary_object + obj_counter
    dec [hl]
    ret nz
    jp func_2d8e
    .assert $ <= $48BB

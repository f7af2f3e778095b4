; The figures, flicker companions and sparkles of the bank-03 scenes: by
; sub_id, three figures that move toward the middle on the scene's cue,
; companions that follow them and show on one frame in three, a figure
; fixed on the scrolling background, and sparkle clusters whose sparkles
; hover with a jitter taken again once per animation cycle.
    .include "shared_names.inc"
    .bank $08

    .org $4D5A
func_08_4d5a:
    call state_below_2
    rst $00
    .dw .first_frame, scene_figures_running
    .assert $ == $4D62

.first_frame:
    call func_08_4ddc
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw .figure, .figure, .figure, .hovering, scene_companion_hidden, func_08_4ddc
    .dw func_08_4ddc, .hovering, func_1e27, .cluster, .hovering
    .assert $ == $4D7F

; A figure makes its companion, param = its sub_id + 1.
.figure:
    call func_3ac6
    jr nz, .shown
    ld [hl], $4A
    inc l
    ld [hl], $04
    inc l
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    inc a
    ld [hl], a
    call func_08_4f5d
.shown:
    jp func_1e27
    .assert $ == $4D95

; The hovering sparkles: the first cycle 4 x param frames longer.
.hovering:
    ld e, scripted_object + obj_param
    ld a, [de]
    add a, a
    add a, a
    ld h, d
    ld l, scripted_object + obj_anim_counter
    add a, [hl]
    ld [hl], a
    call func_26ac
    call func_08_4de3
    jp func_1e15
    .assert $ == $4DA8

; A cluster centre: its place by param, then sparkles with param 2, 1, 0
; while records are free.
.cluster:
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, sparkle_centre_table
    rst $18
    ld e, scripted_object + obj_y
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_x
    ld a, [hl]
    ld [de], a
    ld c, 3
.sparkle:
    call func_3ac6
    jr nz, .shown
    ld [hl], $4A
    inc l
    ld [hl], $0A
    inc l
    ld a, c
    dec a
    ld [hl], a
    call func_08_4f5d
    dec c
    jr nz, .sparkle
    jr .shown
    .assert $ == $4DCF

sparkle_centre_table:
    .db $40, $78, $40, $48, $18, $60
    .assert $ == $4DD5

; The companion starts hidden: 0x83 stored without its bit 7.
scene_companion_hidden:
    call func_1e30
    and $7F
    ld [de], a
    ret
    .assert $ == $4DDC

; state + 1, then the graphics and the default animation.
func_08_4ddc:
    ld h, d
    ld l, scripted_object + obj_state
    inc [hl]
    jp func_15e9
    .assert $ == $4DE3

; Hover placement: the related record's place, an offset row (table a for
; sub_ids 3 and 0x0A, else table b by counter2 + 1), and a jitter of -2..1
; on each axis, y first.
func_08_4de3:
    xor a
    call func_211e
    call func_222f
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 3
    jr z, .table_a
    cp $0A
    jr z, .table_a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    inc a
    ld [de], a
    and 3
    inc a
    jr .row
; Table a stands just before table b, as its group -1.
.table_a:
    xor a
.row:
    ld c, a
    add a, a
    add a, c
    ld c, a
    ld e, scripted_object + obj_param
    ld a, [de]
    add a, c
    add a, a
    ld hl, hover_offset_table_a
    rst $10
    ld e, scripted_object + obj_y
.axis:
    ld a, [hl+]
    call func_08_4e1f
    ld b, a
    ld a, [de]
    add a, b
    ld [de], a
    inc e
    inc e
    bit 1, e
    jr z, .axis
    ret
    .assert $ <= $4E1F

; A = A + a jitter of -2..1 (a new random number); HL kept.
    .org $4E1F
func_08_4e1f:
    ld b, a
    call func_041a
    and 3
    add a, b
    sub 2
    ret
    .assert $ == $4E29

hover_offset_table_a:
    .db -4, -4, 7, -1, -1, 6
    .assert $ == $4E2F
hover_offset_table_b:
    .db -12, -12, 14, -2, -6, 9
    .db -5, -16, 9, -1, 4, 14
    .db 6, -8, -12, 8, 10, 7
    .db 11, -6, -12, 0, 3, 10
    .assert $ == $4E47

; Later frames: the figures and companions go at stage 4 of the scene.
scene_figures_running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 5
    jr nc, .by_sub_id
    ld a, [screen_vars + 4]
    cp 4
    jp z, func_3ad9
.by_sub_id:
    ld a, [de]
    rst $00
    .dw .figure_step, .figure_step, .figure_step, .sparkle_step, .companion_step
    .dw .companion_step, .companion_step, .blink_step, .scroll_fixed, func_25b8, .sparkle_step
    .assert $ == $4E6E

.figure_step:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .wait_cue, .waiting, .moving, .standing, .last_sounds, func_25b8
    .assert $ == $4E7E

; Step 0: on the scene's cue 1, 60 frames for the middle figure, 120 for
; the outer ones.
.wait_cue:
    ld a, [screen_vars + 4]
    cp 1
    jp nz, func_25b8
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, 0
    dec a
    jr z, .wait_time
    ld b, $0A
.wait_time:
    call func_2c8f
    call func_23a0
    inc l
    ld [hl], b
    jr .waiting
    .assert $ == $4E9A

; Step 1: then the middle one rises, the outer ones move inward.
.waiting:
    call func_2387
    jp nz, func_25b8
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld c, $00
    ld b, 1
    cp 1
    jr z, .heading
    ld c, $18
    ld b, $0B
    and a
    jr z, .heading
    ld c, $08
.heading:
    ld e, scripted_object + obj_angle
    ld a, c
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, 5
    ld [de], a
    call func_2c8f
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], b
    jr .moving
    .assert $ <= $4ECC

; Step 2: moving, the last frame too.
    .org $4ECC
.moving:
    call func_2387
    jr nz, .move
    ld b, 2
    call func_2c8f
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], b
.move:
    call func_1fdb
    jp func_25b8
    .assert $ == $4EE2

; Step 3: standing; then the middle one sounds and waits 80 frames more,
; the outer ones are done.
.standing:
    call func_2387
    jp nz, func_25b8
    ld b, 3
    call func_2c8f
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 1
    jr nz, .outer
    ld a, $5C
    jp func_0c74
.outer:
    dec l
    inc [hl]
    ret
    .assert $ == $4F02

; Step 4: the middle figure's last wait, then the scene's stage 2.
.last_sounds:
    call func_25b8
    call func_2387
    ret nz
    call func_23a0
    ld a, 2
    ld [screen_vars + 4], a
    ld a, $7C
    jp func_0c74
    .assert $ == $4F16

; Sub_id 7 hides when its param's bit 0 matches the frame count's.
.blink_step:
    call func_1e42
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, screen_vars + 2
    xor [hl]
    rra
    call nc, func_1e39
    jr .sparkle_step
    .assert $ <= $4F28

; A sparkle is placed again on the last entry of each cycle.
    .org $4F28
.sparkle_step:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    call z, func_08_4de3
    jp func_25b8
    .assert $ == $4F32

; The companion follows its figure and shows when its param is the
; animation counter.
.companion_step:
    call func_25b8
    xor a
    call func_211e
    call func_222f
    ld e, scripted_object + obj_param
    ld a, [de]
    ld h, d
    ld l, scripted_object + obj_anim_counter
    cp [hl]
    jp z, func_1e42
    jp func_1e39
    .assert $ <= $4F4E

; Fixed on the background: y follows the next frame's SCY, gone at 0.
    .org $4F4E
.scroll_fixed:
    ld hl, display_regs_next + 1
    ld a, [hl]
    and a
    jp z, func_3ad9
    ld e, scripted_object + obj_y_fraction
    ld a, [de]
    sub [hl]
    inc e
    ld [de], a
    ret
    .assert $ == $4F5D

; The record of page H follows this one.
func_08_4f5d:
    ld l, scripted_object + obj_related_object
    ld [hl], scripted_object
    inc l
    ld [hl], d
    ret
    .assert $ == $4F64

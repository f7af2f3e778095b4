; Id 0x84: short-lived effects that show their animation and end by time,
; at the end of the animation, or on a room or scene byte; some rise,
; blink, or follow a record.
    .include "shared_names.inc"
    .bank $09

    .org $7B61
func_09_7b61:
    call func_23b9
    jr nz, effect_running
    call func_15e9
    call func_26ac
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $7B73
    .dw effect_timed, func_1e1e, effect_rise_half, effect_rise_quarter, func_1e15
    .dw func_1e1e, func_1e1e, func_1e27, effect_paired, func_1e1e
    .assert $ == $7B87
effect_timed:
    ld e, scripted_object + obj_counter
    ld a, $78
    ld [de], a
    jp func_1e27
effect_rise_half:
    ld a, $80
    jr effect_rise_quarter.rise
effect_rise_quarter:
    ld a, $C0
.rise:
    ld e, scripted_object + obj_speed
    ld [de], a
    inc e
    ld a, $FF
    ld [de], a
    jp func_1e1e
effect_paired:
    ld e, scripted_object + obj_counter
    ld a, $C2
    ld [de], a
    jp func_1e15
    .assert $ <= $7BB0

    .org $7BB0
effect_running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $7BB4
    .dw effect_countdown, effect_to_end, effect_rising, effect_rising, effect_room_bit
    .dw effect_to_end, effect_scene_7, effect_countdown, effect_paired_run, effect_scene_6
    .assert $ == $7BC8
; Gone when the count runs out; visible on even frames.
effect_countdown:
    call func_2387
    jp z, func_3ad9
.tick:
    call func_25b8
    ld a, [frame_tick]
.blink:
    rrca
    jp c, func_1e39
    jp func_1e42
effect_room_bit:
    ld a, [room_vars]
    rrca
    jp c, func_3ad9
    jr effect_countdown.tick
effect_rising:
    call func_1fc6
; Gone at the animation's marked end.
effect_to_end:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_3ad9
    jp func_25b8
effect_paired_run:
    call effect_follow
    jr effect_countdown
effect_scene_7:
    ld a, [screen_vars + 4]
    cp 7
    jp z, func_3ad9
    jr effect_following
effect_scene_6:
    ld a, [screen_vars + 4]
    cp 6
    jp z, func_3ad9
; Blinks with the scene's byte.
effect_following:
    call func_25b8
    call effect_follow
    ld a, [screen_vars + 2]
    jr effect_countdown.blink
effect_follow:
    ld a, scripted_object + obj_y - scripted_object
    call func_211e
    jp func_222f
    .assert $ <= $7C1F

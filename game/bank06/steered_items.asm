; Item-use ids 0x06 and 0x0D: one record on D7-DB at the character; id
; 0x06 at level 2 is steered with the d-pad while its button stays held.
    .include "shared_names.inc"
    .bank 6

    .org $4E0F
func_06_4e0f:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .end_test, .steering
    .assert $ == $4E19

; State 0: the record along the d-pad, or the facing with none; a second
; one of the same sub_id is refused.
.set_up:
    ld a, [ground_effect_state]
    and a
    jp nz, func_06_49e7
    call func_06_52e2
    ld a, [item_levels]
    cp 2
    ld a, 1
    jr nz, .state
    inc a                   ; 2: steered
.state:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], a
    dec a
    ld c, a
    ld b, $06
    ld e, 1
    call func_06_5335
    jp c, func_06_49e7
    ld a, [player_input_angle]
    bit 7, a
    jr z, .angle
    ld a, [first_character_record + obj_direction]
    add a
    add a
    add a
.angle:
    ld l, player_object + obj_angle
    ld [hl], a
    ld l, player_object + obj_local_34
    ld [hl], a
    ret
    .assert $ <= $4E52

    .org $4E52
; State 2: steering while the button is held and the record is still ours.
; The character does not walk meanwhile; odd frames keep the record's angle.
.steering:
    call func_06_53e8
    jr z, .stop
    ld h, d
    ld l, player_object + obj_related_object2 + 1
    ld h, [hl]
    ld l, player_object + obj_related_object + 1
    ld a, [hl]
    cp d
    jr nz, .stop
    ld a, [player_input_angle]
    ld c, a
    ld a, $FF
    ld [player_input_angle], a
    ld a, [frame_tick]
    rra
    jr c, .own
    bit 7, c
    jr z, .steer
.own:
    ld l, player_object + obj_angle
    ld c, [hl]
.steer:
    ld l, player_object + obj_local_34
    ld [hl], c
    ret
.stop:
    ld h, d
    ld l, player_object + obj_state
    dec [hl]                ; 1, and its end test in this run
    .assert $ == $4E7F
; State 1: the pose to its end.
.end_test:
    ld e, player_object + obj_anim_param
    ld a, [de]
    rla
    jp c, func_06_49e7
    jp func_06_4414
    .assert $ == $4E89

; Id 0x0D: nothing while a ground effect acts or with a count of 0.
func_06_4e89:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, func_06_4dc7
    .assert $ == $4E91
.set_up:
    ld a, [ground_effect_state]
    and a
    jp nz, func_06_49e7
    ld a, [item_0d_count]
    and a
    jp z, func_06_49e7
    call func_06_52e2
    ld e, 1
    .assert $ == $4EA4
    .inside $4EA5
    jp func_06_5328
    .assert $ == $4EA7

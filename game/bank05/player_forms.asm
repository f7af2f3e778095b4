; The temporary forms of the controlled character (ids 2-7: walking with
; the d-pad only until the form ends), the rider form (id 9: damage,
; knock-back and the frame the companion's animation names) and the ride
; (id 0x0A, wholly in bank 0x06).
    .include "shared_names.inc"
    .bank 5

    .org $6146
func_05_6146:
    ld e, obj_state
    ld a, [de]
    rst $00
    .dw func_05_614e
    .dw func_05_61aa
    .assert $ == $614E

; A new form: graphics, animation 0, walking from the next frame; the timed
; form also starts its 480 frames, its sound and its effect record. A
; pending state request ends the form before it starts.
func_05_614e:
    call func_2b8a
    call func_2b57
    ld a, [player_state_request]
    and a
    jr nz, .ends_now
    call func_05_41b5
    xor a
    call func_2a51
    call func_1dfa
    ld h, d
    ld l, obj_state
    ld [hl], 1
    ld l, obj_collision_flags
    ld [hl], $80
    ld l, obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl], a
    ld l, obj_id
    ld a, [hl]
    cp 2
    ret nz
    ld l, obj_counter
    ld [hl], $E0
    inc l
    ld [hl], $01
    ld a, $9A
    call func_0c74
    ld b, 2
    jp func_24af
; Id 0 from the next frame; the form's own frame goes on as it is.
.ends_next_frame:
    xor a
    call func_2a16
    ld a, 1
    ld [player_pose_hold_timer], a
    ld e, obj_id
    ld a, [de]
    cp 2
    ret nz
    ld b, 2
    jp func_24af
; Id 0 at once, its set-up in this frame.
.ends_now:
    xor a
    call func_2a20
    ld a, 1
    ld [player_pose_hold_timer], a
    jp func_05_496f
    .assert $ <= $61AA

; A form's frame. Only the timed form counts its frames, and only in frames
; that get this far; the item forms end when the ground or the form check
; says so.
    .org $61AA
func_05_61aa:
    ld a, [player_state_request]
    and a
    jr nz, func_05_614e.ends_now
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [screen_transition]
    and $0E
    ret nz
    call func_05_4226
    ld a, [player_defeated]
    and a
    jr nz, func_05_614e.ends_next_frame
    call func_1832
    ld a, [freeze_flags]
    and $81
    ret nz
    call func_2b04
    ld e, obj_id
    ld a, [de]
    cp 2
    jr nz, .item_form
    ld h, d
    ld l, obj_counter
    call func_0237
    jp z, func_05_6293.expired
    jr .moves
.item_form:
    call func_05_4275
    ld a, [ground_effect_state]
    and a
    jr nz, func_05_614e.ends_now
    ld e, $06
    ld hl, $460C            ; func_06_460c: B = the form of the equipped item
    call func_008a
    ld e, obj_id
    ld a, [de]
    cp b
    jr nz, func_05_614e.ends_now
.moves:
    call func_05_5d53
    call func_05_5c4c
    call func_05_5bdf
    ld e, obj_id
    ld a, [de]
    cp 2
    jr nz, .speed_set
    ld h, d
    ld l, obj_speed
    srl [hl]
.speed_set:
    ld e, obj_knockback_counter
    ld a, [de]
    and a
    jr nz, .standing
    ld h, d
    ld l, obj_collision_flags
    set 7, [hl]
    ld l, obj_z
    bit 7, [hl]
    jr z, .aimed
    ld c, $20
    call func_1f04
    jr nz, .aimed
    ld [player_airborne], a ; landed: A = 0
.aimed:
    ld a, [player_input_angle]
    ld e, obj_angle
    ld [de], a
    ld hl, player_frame_status
    or [hl]
    rla
    jr c, .standing
    ld e, obj_id
    ld a, [de]
    cp 2
    jr nz, .turns
    ld h, d
    ld l, obj_anim_param
    bit 7, [hl]
    jr z, .turns
    res 7, [hl]             ; a footstep
    ld a, $87
    call func_0c74
.turns:
    ld a, [player_pose_owner_flags]
    and a
    call z, func_2aab
    ld a, [player_ground_type]
    cp 8
    jr z, .countdown
    ld a, [player_direction_lock]
    and a
    jr nz, .countdown
    call func_05_5c88
.countdown:
    call func_2b2f          ; A = the high byte, 0 with the count
.tick:
    bit 7, a
    jr z, .animates
    call func_3ac6
    jr nz, .animates
    ld [hl], $0F            ; id
    inc l
    ld [hl], $01            ; sub_id
    ld bc, $0500
    call func_2215
.animates:
    ld e, obj_local_30
    ld a, [de]
    and a
    jp z, func_2a36
.first_frame:
    xor a
    jp func_2a51
.standing:
    call func_2b2f
    jr z, .first_frame      ; the first frame of animation 0, every frame
    jr .tick
    .assert $ <= $628B

    .org $628B
func_05_628b:
    ld e, obj_state
    ld a, [de]
    rst $00
    .dw func_05_6293
    .dw func_05_62b9
    .assert $ == $6293

func_05_6293:
    call func_2b8a
    call func_2b57
    call func_05_41b5
    ld h, d
    ld l, obj_state
    ld [hl], 1
    ld l, obj_collision_flags
    ld [hl], $80
    ld l, obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl], a
    call func_05_62d2
    jp func_1dfa
; The timed form's 480 frames are over (its frame has no room for this).
.expired:
    ld a, $83
    call func_0c74
    jp func_05_614e.ends_next_frame
    .assert $ == $62B9

; The rider never animates on its own.
    .org $62B9
func_05_62b9:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_05_4226
    call func_1832
    ld a, [screen_transition]
    and $0E
    ret nz
    ld a, [freeze_flags]
    rla
    ret c
    call func_05_5c4c
    .assert $ == $62D2
; The frame the companion's animation entry names.
func_05_62d2:
    ld a, [second_character_record + obj_anim_param]
    and $3F
    ld e, obj_local_31
    ld [de], a
    ret
    .assert $ <= $62DC

    .org $62DC
func_05_62dc:
    ld e, $06
    ld hl, $5588            ; the ride's whole behaviour
    jp func_008a
    .assert $ == $62E4

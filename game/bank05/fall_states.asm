; State 2 of the controlled character, lost footing: a fall into a hole, a
; vanish or a sink, then the floor below, a scene, or the saved place with
; a penalty and a short time out of reach. The input and the pose are held
; off every frame of it.
    .include "shared_names.inc"
    .bank 5

    .org $4EDC
func_05_4edc:
    ld a, $FF
    ld [player_input_held], a
    ld a, $80
    ld [player_pose_request], a
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $4EEA
    .dw .start, .falling, func_05_4f67, func_05_4fa2, func_05_4fad, func_05_4fbb
    .assert $ == $4EF6
; The entry mode, the request's second argument, 0-4.
.start:
    call func_05_4df1
    call fall_entry_mode
    rst $00
    .assert $ == $4EFD
    .dw .into_hole, .fall, func_05_4f51, .vanish, .sink
    .assert $ == $4F07
.sink:
    ld hl, first_character_record + obj_sub_state
    ld [hl], 5
    ld a, $0A
    jp func_2a51
    .assert $ == $4F11
.into_hole:
    call func_2099
    .assert $ == $4F14
.fall:
    ld b, 1
    jr .falls
    .assert $ <= $4F19
    .org $4F19
.vanish:
    ld b, 4
.falls:
    ld hl, first_character_record + obj_sub_state
    ld [hl], b
    ld l, obj_collision_flags
    res 7, [hl]
    ld a, $0D
    call func_2a51
    ld a, $65
    jp func_0c74
    .assert $ == $4F2D
; Once the fall has played: a hole to the floor below leads there (or to
; scene 0x13 in section 9); anything else back to the saved place.
.falling:
    ld a, [first_character_record + obj_anim_param]
    rla
    jp nc, func_2a36
    ld a, [player_ground_type]
    cp 2
    jr nz, func_05_4f51
    ld a, [room_section]
    cp 9
    jr nz, .below
    ld a, $13
    ld [cutscene_request], a
    ret
.below:
    ld e, $01
    ld hl, $4A6D            ; func_01_4a6d: the room change one floor down
    jp func_008a
    .assert $ <= $4F51

; Back at the saved place, hidden; a warp there waits until it is left.
    .org $4F51
func_05_4f51:
    call func_2ad1
    ld hl, first_character_record + obj_sub_state
    ld a, 2
    ld [hl+], a
    ld [hl], a              ; counter
    call func_05_4961       ; tile action 5 under the feet
    call func_1432
    ld a, l
    ld [warp_guard_cell], a
    jr func_05_4f67.hide
    .assert $ == $4F67

; Hidden until the view has settled, then the penalty and back in sight.
func_05_4f67:
    ld hl, first_character_record + obj_counter
    ld a, [screen_transition]
    rla
    jr nc, .count
    ld [hl], 4
    ret
.count:
    dec [hl]
    ret nz
    xor a
    ld [player_airborne], a
    ld [ground_effect_state], a
    ld a, $1C
    call func_236b
    ld a, $FC
    jr nz, .penalty
    ld a, $FE               ; item 0x1C halves it
.penalty:
    ld [first_character_record + obj_damage_taken], a
    ld [hl], $10
    dec l
    ld [hl], 3              ; sub_state
    ld l, obj_invincible_counter
    ld [hl], $3C
    call func_29fe
    call func_1dfa
    call func_05_5d53
    jp func_05_5bae
.hide:
    jp func_1e39
    .assert $ == $4FA2

; Out of the collisions for 16 frames.
func_05_4fa2:
    call func_2391
    ret nz
    ld l, obj_collision_flags
    set 7, [hl]
    jp func_05_5ba7
    .assert $ == $4FAD

; Vanished: hidden until a state is asked for; taking it ends the frame.
func_05_4fad:
    ld a, [first_character_record + obj_anim_param]
    rla
    jp nc, func_2a36
    call func_1e39
    jp func_05_5468
    .assert $ <= $4FBB

    .org $4FBB
func_05_4fbb:
    ld a, [first_character_record + obj_anim_param]
    rla
    jp nc, func_2a36
    jr func_05_4f51
    .assert $ == $4FC4

; The entry mode when it has a handler (free room), counted without bit 7
; as the RST 00 reads it; a mode past the table asks for no fall: back to
; normal control in this frame.
    .org $7F4C
fall_entry_mode:
    ld a, [player_state_request_args + 1]
    and $7F
    cp 5
    ret c
    pop hl
    jp func_05_5ba7
    .assert $ == $7F58

; Id 0x02: a boss that swings a ball on a chain and throws it. It walks in
; from the top of the room, fights a first phase of pauses, chases with a
; throw and jumps, and below 0x28 health turns into a second phase that
; adds a walk with three shots. sub_id 2 is the floating figure of the
; special screen. Id 0x00 does nothing at all.
    .include "shared_names.inc"
    .bank $0F

chain_ball_shot_id              equ $49
chain_ball_set_id               equ $47
chain_ball_debris_id            equ $48

    .org $5834
func_0f_5834:
    ret

; Status 0 runs the state; 1 and 2 return; 3 the defeat; 4 and 5 (hit or
; knocked back) may change the phase and then run the state as well.
func_0f_5835:
    jr z, .dispatch
    cp 3
    jr nz, .alive
    ld h, d
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and a
    ld a, $F0
    call nz, func_0c74
    ld e, hittable_object + obj_local_32
    ld a, [de]
    and a                   ; no carry: started already
    call z, func_1cf0       ; carry when the character may act
    jr nc, .sequence
    ld a, $FF
    ld [interaction_disable], a
    ld [cutscene_active], a
    xor a
    ld e, hittable_object + obj_collision_flags
    ld [de], a
    inc a
    ld e, hittable_object + obj_local_32
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ld a, $67
    call func_0c74
.sequence:
    jp boss_defeat_step
.alive:
    cp 4
    ret c
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    call z, func_0f_5c75
.dispatch:
    call sub_id_and_state
    jr nc, .by_sub_id
    rst $00
    .assert $ == $587B
    .dw func_0f_5893, func_0f_58c5, func_0f_58c5, func_0f_58c5
    .dw func_0f_58c5, func_0f_58c5, func_0f_58c5, func_0f_58c5
.by_sub_id:
    ld a, b
    rst $00
    .assert $ == $588D
    .dw func_0f_58c6, func_0f_5a5d, func_0f_5ba6

; The set-up: a shadow (retried until a record is free), the boss start
; with palette header 0x89, and a slow walk speed. A start after such a
; wait holds nothing the shutters have let go.
func_0f_5893:
    ld a, b
    cp 2
    jr z, func_0f_58b0
    ld bc, $0210
    call boss_shadow_marker_tried
    ret nz
    ld a, b
    ld b, $89
    call boss_late_start
    ld a, 1
    ld [object_gfx_load_request], a
    ld a, $0A
    jp start_behaviour
    .assert $ <= $58B0

    .org $58B0
; The figure's set-up: hidden, the camera held, until the character lands.
func_0f_58b0:
    ld a, $89
    call func_04e7
    ld a, 1
    ld [giant_camera_hold], a
    ld [interaction_disable], a
    call start_behaviour
    ld a, $53
    jp func_0c74
    .assert $ == $58C5

func_0f_58c5:
    ret
    .assert $ == $58C6

; ---- the first phase ----

func_0f_58c6:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $58CA
    .dw func_0f_58d4, func_0f_58ec, func_0f_595f, func_0f_596b
    .dw func_0f_5a1d

; The chain-ball set (retried until a record is free), then in view at the
; top of the room, facing down.
func_0f_58d4:
    ld b, chain_ball_set_id
    call new_linked_secondary
    ret nz
    call step_state
    ld l, hittable_object + obj_angle
    ld [hl], $10
    ld l, hittable_object + obj_y
    ld [hl], $18
    ld l, hittable_object + obj_x
    ld [hl], $78
    jp func_1e30
    .assert $ == $58EC

; The entrance, by sub_state.
func_0f_58ec:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $58F0
    .dw func_0f_58f8, chain_ball_boss_walk_in, chain_ball_boss_arrived
    .dw chain_ball_boss_fight_on

; Until the ball has dropped in and gone again.
func_0f_58f8:
    ld a, obj_sub_state
    call func_2122
    ld a, [hl]
    cp 4
    ret nz
    call step_sub_state
    inc l
    inc l                   ; counter2
    ld [hl], $1E
; A wait, then down the room to y 0x48 with a step sound every 32 frames.
chain_ball_boss_walk_in:
    call count_down2
    ret nz
    ld a, [frame_tick]
    and $1F
    ld a, $70
    call z, func_0c74
    call func_1fdb
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $48
    jp nz, func_275f
    call step_sub_state
    inc l
    ld [hl], 8
; 7 frames after the arrival the text box.
chain_ball_boss_arrived:
    call count_down
    ret nz
    dec l
    inc [hl]                ; sub_state 3
    call func_196b
    ld bc, $501C
    jr z, .open
    ld c, $20
.open:
    jp func_184b
; After the box: the fight speed, its music and the ball's swing.
chain_ball_boss_fight_on:
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $0F
    ld a, $2E
    ld [music_playing], a
    call func_0c74
    ld a, obj_state
    call func_2122
    inc [hl]
    jr func_0f_594f
    .assert $ == $594F

    .org $594F
; The pause; a stowed ball swings again as soon as it sees state 10.
func_0f_594f:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 10
    inc l
    ld [hl], 0
    inc l
    ld [hl], $2D
    ld a, 2
    jp func_2772
    .assert $ == $595F

func_0f_595f:
    call count_down
    ret nz
    ld [hl], $B4
    inc l
    ld [hl], $0A
    jp chain_ball_boss_chase_begins
    .assert $ == $596B

func_0f_596b:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $596F
    .dw func_0f_5975, func_0f_59c3, chain_ball_boss_ball_back

; The chase until its time is up; then the ball is stowed where it is.
func_0f_5975:
    call count_down
    jr nz, func_0f_598b
    ld a, obj_collision_flags
    call func_2122
    res 7, [hl]
    ld l, secondary_object + obj_draw_flags
    res 7, [hl]
    ld l, secondary_object + obj_state
    ld [hl], 8
    jr func_0f_5a06
    .assert $ == $598B

; One frame of the chase: toward a point above the character, or standing
; to wind up while the character stays in front for 10 frames.
func_0f_598b:
    call func_0f_5c3b
    jr c, .in_front
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $0A
    ld a, [frame_tick]
    and 7
    call z, func_0f_5c4e
    call walk_move
.tick:
    jp func_275f
.in_front:
    call func_275f
    call count_down2
    jr nz, .tick
    ld a, obj_angle
    call func_2122
    ld a, [hl]
    sub $0E
    cp 7
    jr nc, .tick
    ld l, secondary_object + obj_state
    inc [hl]
    call step_sub_state
    ld a, 5
    jp func_2772
    .assert $ <= $59C3

    .org $59C3
; The wind-up: at angle 3 the ball is thrown, its way back to the point
; below the hand noted in it.
func_0f_59c3:
    ld a, obj_angle
    call func_2122
    ld a, [hl]
    cp 3
    ret nz
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_damage
    ld [hl], $F8
    ld l, secondary_object + obj_angle
    ld a, $0E
    ld [hl], a
    ld l, secondary_object + obj_counter
    ld [hl], 0
    ld e, hittable_object + obj_y
    ld a, [de]
    sub $10
    ld l, secondary_object + obj_y
    ld [hl], a
    add a, $21
    ld l, secondary_object + obj_local_30
    ld [hl], a
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, 8
    ld l, secondary_object + obj_x
    ld [hl], a
    sub 7
    ld l, secondary_object + obj_local_31
    ld [hl], a
    call step_sub_state
chain_ball_boss_animation_3:
    ld a, 3
    jp func_2772
; Until the ball is back and stowed.
chain_ball_boss_ball_back:
    ld a, obj_collision_flags
    call func_2122
    bit 7, [hl]
    ret nz
    .assert $ == $5A06

    .org $5A06
; The pause again (140 in 256), or the crouch before a jump.
func_0f_5a06:
    call func_042f
    cp $8C
    jp c, func_0f_594f
    call step_state
    inc l
    ld [hl], 0
    inc l
    ld [hl], $10
    ld a, 4
    jp func_2772
    .assert $ <= $5A1D

    .org $5A1D
func_0f_5a1d:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5A21
    .dw func_0f_5a27, func_0f_5a3c, chain_ball_boss_rest

; The crouch, then the take-off.
func_0f_5a27:
    call count_down
    ret nz
    dec l
    inc [hl]                ; sub_state 1
    ld l, hittable_object + obj_speed_z
    ld [hl], $C0
    inc l
    ld [hl], $FD
    ld a, $81
    call func_0c74
    jp func_1e1e
    .assert $ == $5A3C

; In the air; the landing shakes the screen and sets off falling debris.
func_0f_5a3c:
    ld c, $20
    call func_1f04
    ret nz
    call step_sub_state
    inc l
    ld a, $B4
    ld [hl], a
    call func_24a7
    call func_1e30
    call func_3ea7
    ret nz
    ld [hl], chain_ball_debris_id
    ret
; The rest after the landing.
chain_ball_boss_rest:
    call count_down
    ret nz
    jp func_0f_594f
    .assert $ == $5A5D

; ---- the second phase ----

func_0f_5a5d:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5A61
    .dw func_0f_5a6d, func_0f_5a8c, func_0f_595f, func_0f_5afc
    .dw func_0f_5b5b, func_0f_5b6b

; Down to the ground from any jump, the shaking stopped.
func_0f_5a6d:
    ld c, $20
    call func_1f04
    ret nz
    call step_state
    inc l
    ld [hl], 0
    xor a
    call func_24a7
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, $FF
    ld [hl+], a
    ld [hl], a
    ld a, 1
    call func_2772
    jp func_1e30
    .assert $ == $5A8C

; The interlude, by sub_state.
func_0f_5a8c:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5A8F
    .dw func_0f_5a95, chain_ball_boss_maker_down, chain_ball_boss_interlude_end

; Once the flashing is over and the character is still up: the text box.
func_0f_5a95:
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    ld hl, player_defeated
    or [hl]
    ret nz
    ld a, 1
    ld [freeze_flags], a
    ld [interaction_disable], a
    call step_sub_state
    ld bc, $501D
    jp func_184b
; The maker comes down from above the view to beside us.
chain_ball_boss_maker_down:
    call step_sub_state
    inc l
    ld [hl], $64
    xor a
    call func_211e
    ld bc, $18F8
    call func_2215
    ld l, secondary_object + obj_y
    ldh a, [camera_y]
    sub [hl]
    sub $10
    ld l, secondary_object + obj_z
    ld [hl], a
    ld l, secondary_object + obj_draw_flags
    ld [hl], $81
    ld l, secondary_object + obj_state
    inc [hl]
    ret
; The end of the pause, shared with the first phase.
chain_ball_boss_chase_begins:
    ld l, hittable_object + obj_state
    inc [hl]
    jp func_275f
; Hittable again, and the character free.
chain_ball_boss_interlude_end:
    call count_down
    ret nz
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    xor a
    ld [freeze_flags], a
    ld [interaction_disable], a
    .assert $ == $5AE5

; Attack kind 0: the pause.
func_0f_5ae5:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 10
    inc l
    ld [hl], 0
    inc l
    ld [hl], $2D
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    dec l
    ld [hl+], a
    ld [hl], 0
    ld a, 2
    jp func_2772
    .assert $ == $5AFC

func_0f_5afc:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5AFF
    .dw func_0f_5b05, func_0f_59c3, func_0f_5b1a

; The chase; when its time is up the ball is stowed and the choice made.
; A phase changed before the chain set was made has no ball to stow.
func_0f_5b05:
    call count_down
    jp nz, func_0f_598b
    call chain_ball_link
    jr z, func_0f_5b1a
    res 7, [hl]
    ld l, secondary_object + obj_draw_flags
    res 7, [hl]
    ld l, secondary_object + obj_state
    ld [hl], 8
    .assert $ == $5B1A

func_0f_5b1a:
    ld a, obj_collision_flags
    call func_2122
    bit 7, [hl]
    ret nz
    .assert $ == $5B22

; The next attack: the jump after two equal kinds, else kind 0 or 2 by a
; random bit.
func_0f_5b22:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 0
    ld l, hittable_object + obj_local_30
    ld a, [hl+]
    cp [hl]
    jr nz, .differ
    ld [hl], 1              ; local_30 already holds the kind before
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ld a, 4
    jp func_2772
.differ:
    call func_041a
    rrca
    jp c, func_0f_5ae5
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    ld [hl], 2
    dec l
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 13
    call func_0f_5c63
    ld e, hittable_object + obj_counter
    ld a, [de]
    dec a
    ret z                   ; a walk of 1 keeps the animation running
    xor a
    jp func_2772
    .assert $ == $5B5B

func_0f_5b5b:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5B5E
    .dw func_0f_5a27, func_0f_5a3c, func_0f_5b64

func_0f_5b64:
    call count_down
    ret nz
    jp func_0f_5ae5
    .assert $ == $5B6B

func_0f_5b6b:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5B6E
    .dw func_0f_5b74, func_0f_5b8d, func_0f_5b22

; Straight at the character, no walls tested.
func_0f_5b74:
    call count_down
    jr z, .stop
    call angle_toward
    call func_1fdb
    jp func_275f
.stop:
    inc [hl]
    inc l
    ld [hl], 4
    call step_sub_state
    jp chain_ball_boss_animation_3
    .assert $ <= $5B8D

    .org $5B8D
; Three shots 45 frames apart; a shot without a free record is lost.
func_0f_5b8d:
    call count_down
    ret nz
    ld [hl], $2D
    call count_down2
    jp z, step_sub_state
    call func_3ea7
    ret nz
    ld [hl], chain_ball_shot_id
    ld bc, $19F9
    jp func_2215
    .assert $ <= $5BA6

; ---- the figure of the special screen ----

    .org $5BA6
func_0f_5ba6:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5BAA
    .dw func_0f_5bb4, chain_ball_figure_appears, chain_ball_figure_floats
    .dw chain_ball_figure_fades, chain_ball_figure_ends

; Once the character has landed: the appearance effect at 0x50, 0x50.
func_0f_5bb4:
    ld a, [player_airborne]
    and a
    ret nz
    xor a
    ld [giant_camera_hold], a
    inc a
    ld [freeze_flags], a
    ld e, hittable_object + obj_y
    ld a, $50
    ld [de], a
    ld e, hittable_object + obj_x
    ld [de], a
    ld bc, $0B02
    call func_24b1
    ret nz
    ld e, hittable_object + obj_related_object2
    ld a, scripted_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    call step_state
    jp func_2b57
; Visible when the effect's animation has ended.
chain_ball_figure_appears:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    call step_state
    inc l
    inc l
    ld [hl], $5A
    call func_1e27
; Up and down for 90 frames, then the text box.
chain_ball_figure_floats:
    call count_down
    jr z, .done
    ld a, [hl]
    and $1C
    rrca
    rrca
    ld hl, chain_ball_figure_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_y
    ld [de], a
    ret
.done:
    ld [hl], $5A
    call step_state
    ld a, $30
    ld [room_bg_origin], a
    ld hl, text_box_position
    ld [hl], 6
    ld l, low(text_box_flags)
    ld [hl], 8
    ld bc, $5022
    jp func_184b
    .assert $ <= $5C1F

    .org $5C1F
chain_ball_figure_heights:
    .db $50, $51, $52, $53, $52, $51, $50, $4F
    .assert $ == $5C27

chain_ball_figure_fades:
    call step_state
    jp func_3144
; After the fade: the special screen's next phase, and gone.
chain_ball_figure_ends:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, giant_mode_state
    inc [hl]
    jp func_2e28
    .assert $ <= $5C3B

    .org $5C3B
; Carry when the character is 0-47 pixels below and within 16 to a side.
func_0f_5c3b:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    cp $30
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, $10
    cp $21
    ret
    .assert $ == $5C4E

; Aim at 24 pixels above the character, kept inside the room's top.
func_0f_5c4e:
    ldh a, [player_y_copy]
    sub $18
    cp $98
    jr c, .aim
    ld a, $10
.aim:
    ld b, a
    ldh a, [player_x_copy]
    ld c, a
    call func_1e62
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $5C63

; The walking time of kind 2, by a random number.
func_0f_5c63:
    call func_042f
    and 3
    ld hl, chain_ball_walk_times
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $5C71
chain_ball_walk_times:
    .db $01, $1E, $3C, $5A
    .assert $ == $5C75

; A hit below 0x28 health: the second phase, unhittable for now, the ball
; stowed wherever it is. Before the chain set is made (states 0 and 8 wait
; while no record is free) there is no ball to stow.
func_0f_5c75:
    ld e, hittable_object + obj_health
    ld a, [de]
    cp $28
    ret nc
    ld h, d
    ld l, hittable_object + obj_sub_id
    inc [hl]
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    call chain_ball_link
    jr z, .stowed
    res 7, [hl]
    ld l, secondary_object + obj_draw_flags
    res 7, [hl]
    ld l, secondary_object + obj_state
    ld [hl], 8
.stowed:
    ld a, $67
    jp func_0c74
    .assert $ == $5C9B

    .org $7FC1
; HL on the ball's collision_flags; Z while the link is still 0, no set
; made yet (func_2122 leaves A = H). In free room: the phase change's room
; is full.
chain_ball_link:
    ld a, obj_collision_flags
    call func_2122
    and a
    ret
    .assert $ <= $7FC8

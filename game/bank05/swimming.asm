; Ground effects of state 1: swimming, diving and sinking, top-down and in
; the side view. Without the swimming item, or on ground where even a
; swimmer fails, the character is handed to state 2.
    .include "shared_names.inc"
    .bank 5

obj_steer_period = obj_velocity_x + 1

; Top-down: the kind in the low nibble of ground_effect_state.
    .org $5627
func_05_5627:
    ld hl, player_frame_status
    res 4, [hl]
    ld a, [ground_effect_state]
    and $0F
    rst $00
    .assert $ == $5632
    .dw func_05_5b9a, func_05_563c, func_05_5691, func_05_569b, func_05_56bd
    .assert $ == $563C

; Into the water: swims with the item, fails without it.
func_05_563c:
    call func_05_4df1
    call func_05_56dc       ; HL on the record
    ld l, obj_counter
    ld [hl], $0A            ; the glide
    ld a, [ground_effect_state]
    bit 6, a
    jr nz, .fail_short
    ld a, $2E
    call func_1717
    jr nc, .fail_long
    ld a, $0B
    jr .start
.fail_long:
    ld b, $88
    jr .fail
.fail_short:
    ld b, $78
; State 2 is asked for; it is taken at the start of the next frame.
.fail:
    ld hl, player_state_request
    ld [hl], 2
    inc l
    inc l
    ld [hl], 4              ; its second argument
    ld a, $80
    ld [screen_exit_mode], a
    ld hl, first_character_record + obj_invincible_counter
    ld [hl], b
    ld l, obj_collision_flags
    res 7, [hl]
    ld a, $5F
    call func_0c74
    ld a, $0A
.start:
    call func_2a51
    ld hl, ground_effect_state
    ld a, [hl]
    and $F0
    or 2
    ld [hl], a
    jp func_2bc5
    .assert $ == $568A

; Fails even with the item (the side view's fall into deep ground).
func_05_568a:
    ld hl, ground_effect_state
    set 6, [hl]
    jr func_05_563c.fail_short
    .assert $ == $5691

; Glides on at the swim speed, then swims.
func_05_5691:
    call func_2391
    jp nz, func_05_5c88
    ld hl, ground_effect_state
    inc [hl]
    .assert $ == $569B
func_05_569b:
    call func_05_5774
    ld hl, first_character_record + obj_collision_flags
    call func_1dfa
    set 7, [hl]
    ld a, [ground_effect_state]
    rla
    jr nc, .turn
    res 7, [hl]             ; diving: out of reach
    call func_1e0c
.turn:
    call func_2aab
.stroke:
    call func_05_5704
    call func_05_582b
    jp func_05_5c88
    .assert $ == $56BD

; Sinks until the animation's marked entry, then state 2.
func_05_56bd:
    ld a, $80
    ld [screen_exit_mode], a
    call func_2a36
    ld hl, first_character_record + obj_collision_flags
    ld [hl], 0
    ld a, [first_character_record + obj_anim_param]
    rla
    ret nc
    xor a
    ld [ground_effect_state], a
    ld a, 2
    ld [player_state_request_args + 1], a
    jp func_05_5471
    .assert $ <= $56DC

    .org $56DC
func_05_56dc:
    call func_05_56f5
    ld hl, first_character_record + obj_speed
    ld [hl], a
    ld l, obj_steer_period
    ld [hl], 3
    ld l, obj_local_35
    ld [hl], 0
    ret
    .assert $ <= $56F5

    .org $56F5
func_05_56f5:
    ld a, $15
    call func_236b
    ld a, $14
    jr nz, .plain
    ld a, $23
.plain:
    ld [first_character_record + obj_velocity_y_high], a
    ret
    .assert $ == $5704

; The stroke: A starts one, then the top speed rises and falls. Returns the
; angle to steer toward.
func_05_5704:
    ld a, [first_character_record + obj_local_35]
    rst $00
    .assert $ == $5708
    .dw func_05_570e, func_05_5739, func_05_573e
    .assert $ == $570E

func_05_570e:
    ld a, [player_input_pressed]
    rra
    jr c, .stroke
    call func_05_56f5
    ld a, [player_input_angle]
    ret
.stroke:
    ld a, 1
    ld [first_character_record + obj_local_35], a
    ld b, 8
.push:
    push bc
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    call func_05_582b       ; HL on the record
    pop bc
    dec b
    jr nz, .push
    ld l, obj_counter
    ld [hl], $0D
    ld a, $88
    call func_0c74
    .assert $ == $5739
func_05_5739:
    ld c, 5
    jr func_05_573e.tick
    .assert $ <= $573E
    .org $573E
func_05_573e:
    ld c, -5
.tick:
    call func_2391          ; HL = counter
    jr z, .ended
    ld a, [hl]
    and 3
    jr nz, .result
.add:
    ld l, obj_velocity_y_high
    ld a, [hl]
    add a, c
    bit 7, a
    jr z, .top
    xor a
.top:
    ld [hl], a
    jr .result
.ended:
    bit 7, c
    jr nz, .reset
    ld l, obj_local_35
    ld [hl], 2
    ld l, obj_counter
    ld [hl], $0C
    jr .add
.reset:
    call func_05_56dc
; The input, or on the way the character faces.
.result:
    ld a, [player_input_angle]
    cp $FF
    ret nz
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    ret
    .assert $ == $5774

; B dives and surfaces; a dive lasts 120 frames unless item 0x3C is
; equipped. The count runs while surfaced too.
func_05_5774:
    call func_2a36
    ld a, [player_input_pressed]
    bit 1, a
    jr nz, .toggle
    ld a, $3C
    call func_236b
    ret z
    ld hl, first_character_record + obj_counter2
    dec [hl]
    ret nz
.surface:
    ld hl, ground_effect_state
    res 7, [hl]
    ld a, $0B
    jp func_2a51
.toggle:
    ld hl, ground_effect_state
    bit 7, [hl]
    jr nz, .surface
    set 7, [hl]
    ld a, $78
    ld [first_character_record + obj_counter2], a
    call func_2bc5
    ld a, $0C
    jp func_2a51
    .assert $ == $57A9

; Side view: kind 0 is back to state 1 at once.
func_05_57a9:
    ld a, [ground_effect_state]
    and $0F
    jr z, func_05_57be
    ld hl, player_frame_status
    res 4, [hl]
    rst $00
    .assert $ == $57B6
    .dw func_05_57be, func_05_57c1, func_05_57e3, func_05_56bd
    .assert $ == $57BE
func_05_57be:
    jp func_05_5b9a
    .assert $ == $57C1

func_05_57c1:
    call func_05_4df1
    ld hl, ground_effect_state
    inc [hl]
    call func_05_56dc
    call func_1dfa
    ld a, $2E
    call func_1717
    ld a, $17
    jp c, func_2a51
    ld a, 3                 ; sinking, every flag cleared
    ld [ground_effect_state], a
    ld a, $0A
    jp func_2a51
    .assert $ <= $57E3

; Side view: always facing left or right; bubbles rise at random times.
    .org $57E3
func_05_57e3:
    xor a
    ld [player_airborne], a
    ld hl, first_character_record + obj_collision_flags
    set 7, [hl]
    ld a, [player_direction_lock]
    and a
    jr nz, .bubbles
    ld hl, first_character_record + obj_direction
    ld a, [player_input_angle]
    ld b, a
    and $0F
    jr z, .face             ; straight up or down
    inc b
    jr z, .face             ; no input
    ld [hl], 1
    bit 4, b
    jr z, .face
    ld [hl], 3
.face:
    set 0, [hl]
    call func_05_569b.stroke
.bubbles:
    ld hl, first_character_record + obj_counter2
    dec [hl]
    bit 7, [hl]
    jr z, .tick
    call func_041a
    and $1F
    add a, $32
    ld [hl], a
    ld b, $91
    call func_24af
.tick:
    jp func_2a36
    .assert $ <= $5828

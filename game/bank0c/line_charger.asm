; Hittable object 0x10: wanders the four directions in random stints and
; charges along a row or column once the character comes into line. The
; sub_id chooses how it enters play: in place, dropping from above the view,
; running in with collisions off, or leaping out where the character faces.
    .include "shared_names.inc"

    .bank $0C
    .org $4E2A
func_0c_4e2a:
    call func_0c_5018       ; the ground check, once it stands in play
    and a
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    dec a
    ret z                   ; hit: the knock-back comes later
    jp knockback_then_check_animated
.run:
    call aim_freeze_override
    jr z, .split
    ld l, hittable_object + obj_speed
    ld [hl], $32
.split:
    call line_charger_split
    jr nc, .by_sub_id
    rst $00
    .dw line_charger_setup, line_charger_nothing, line_charger_nothing, line_charger_held
    .dw line_charger_drawn, launched_state, line_charger_nothing, line_charger_nothing
.by_sub_id:
    ld a, b
    rst $00
    .dw line_charger_in_place, line_charger_dropping, line_charger_running_in, line_charger_leaping

line_charger_setup:
    ld h, d
    ld l, hittable_object + obj_direction
    ld [hl], $FF            ; no facing yet: the first sideways move sets one
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    dec a
    ld a, $0F
    jp z, start_behaviour   ; the dropping one stays invisible
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    jp start_visible

line_charger_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, line_charger_nothing, line_charger_nothing, line_charger_let_go
line_charger_let_go:
    call line_charger_wander_state
    jp land

line_charger_nothing:
    ret

; B = the wander state of our sub_id.
line_charger_wander_state:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, line_charger_wander_states
    add a, l
    ld l, a
    ld b, [hl]
    ret

; The charge runs until a wall stops it, then a cool-down of 64 wander
; frames before the next.
line_charger_charge:
    call walk_move
    jp nz, func_0c_500a
    ld h, d
    ld l, hittable_object + obj_state
    dec [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $0F
    ld l, hittable_object + obj_counter2
    ld [hl], $40
    jp func_0c_4fe6

; The dropping one waits hidden for 1-57 frames.
line_charger_drop_delay:
    call func_042f
    and $38
    inc a
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_state
    inc [hl]
    ret
    .assert $ <= $4EBA

    .org $4EBA
; The wander state of each sub_id; its charge state follows it.
line_charger_wander_states:
    .db $09, $0B, $0A, $0A

; Drawn to a lure: along the nearest straight line toward it, charging speed.
line_charger_drawn:
    ld a, [aim_freeze]
    and a
    jr nz, .drawn
    call line_charger_wander_state
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], b
    ld l, hittable_object + obj_speed
    ld [hl], $0F
    ret
.drawn:
    call reaim
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    ld [de], a
    call func_0c_4ff6
    call small_move_set0
    jp func_0c_500a

; In line within 10 pixels and cooled down: charge toward the character.
line_charger_wander:
    ld b, $0A
    call func_1fac
    jr nc, .stint
    ld h, d
    ld l, hittable_object + obj_counter2
    ld a, [hl]
    and a
    jr nz, .stint
    call angle_toward_straight
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $32
    jp func_0c_4ff6
.stint:
    call count_down2
    call count_down
    jr z, .new
    call walk_move
    jp nz, func_275f
.new:
    jp func_0c_4fe6

line_charger_in_place:
    ld a, [de]
    sub 8
    rst $00
    .dw line_charger_in_place_start, line_charger_wander, line_charger_charge
line_charger_in_place_start:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    call line_charger_activate
    jp line_charger_wander

line_charger_dropping:
    ld a, [de]
    sub 8
    rst $00
    .dw line_charger_drop_delay, line_charger_drop_wait, line_charger_drop_fall, line_charger_wander, line_charger_charge

; At the end of the wait it appears 8 pixels above the view and falls.
line_charger_drop_wait:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    call line_charger_activate
    ld l, hittable_object + obj_speed_z + 1
    inc [hl]
    ld a, $59
    call func_0c74
    call func_1dfa          ; draw_flags 0xC1
    ld c, 8
    jp height_above_view

; Collisions on, and the ground check from now on.
line_charger_activate:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_local_30
    set 7, [hl]
    ret

; The drop lands: it stands in play from now on.
line_charger_drop_fall:
    ld c, $0E
    call func_1f04          ; H = D
    ret nz
    ld l, hittable_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_state
    inc [hl]
    jp line_charger_landed
    .assert $ <= $4F68

    .org $4F68
; The running-in one: 8 frames toward the character, then a charge.
line_charger_running_in:
    ld a, [de]
    .assert $ == $4F69
    sub 8
    .assert $ == $4F6B
    rst $00
    .dw line_charger_run_start, line_charger_run_in, line_charger_wander, line_charger_charge
line_charger_run_start:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], 8
    ld l, hittable_object + obj_speed
    ld [hl], $32
    call angle_toward_straight
    jp func_0c_4ff6
line_charger_run_in:
    call count_down
    jr nz, .move
    ld l, hittable_object + obj_state
    inc [hl]
    inc [hl]                ; straight into the charge
    call line_charger_activate
.move:
    call walk_move
    jp func_275f
    .assert $ <= $4F9B

    .org $4F9B
; The leaping one: out where the character faces, bouncing to rest.
line_charger_leaping:
    ld a, [de]
    .assert $ == $4F9C
    sub 8
    .assert $ == $4F9E
    rst $00
    .dw line_charger_leap_start, line_charger_leap, line_charger_wander, line_charger_charge
line_charger_leap_start:
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld l, hittable_object + obj_speed_z
    ld a, $FE
    ld [hl+], a
    ld [hl], a
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    ld l, hittable_object + obj_angle
    ld [hl], a
    jp func_0c_4ff6
line_charger_leap:
    ld c, $0E
    call func_232b          ; carry once the bounce is over
    jr c, .rest
    jr nz, .air
    ld a, $52
    call func_0c74          ; a bounce
.air:
    ld h, d
    ld l, hittable_object + obj_speed_z + 1
    ld a, [hl]
    and a
    call z, line_charger_activate ; from the top of the arc on
    jp walk_move
.rest:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $0F
    jp func_0c_4fe6
    .assert $ <= $4FE6

    .org $4FE6
; A new stint: a random straight angle and 0x70-0xE0 frames; runs into the
; facing.
func_0c_4fe6:
    ld bc, $1870
    call random_masked
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld l, hittable_object + obj_counter
    ld a, $70
    add a, c
    ld [hl], a
    .assert $ == $4FF6
; Facing: animation 1 moving right, 0 moving left; up and down keep it.
func_0c_4ff6:
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl-]             ; HL: direction
    bit 3, a
    ret z
    xor $10
    swap a
    and 1
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ <= $500A

    .org $500A
; The animation three times as fast.
func_0c_500a:
    ld h, d
    ld l, hittable_object + obj_anim_counter
    ld a, [hl]
    sub 3
    jr nc, .shortened
    xor a
.shortened:
    inc a
    ld [hl], a
    jp func_275f
    .assert $ == $5018

; The ground check only once the record stands in play (local_30 bit 7).
; A jump, so that a hazard ends the handler's frame.
func_0c_5018:
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 7, [hl]
    jp nz, hazard_check_animated
    ret
    .assert $ == $5021

; The rest of the landing lies in the free room at the end of the bank.
    .org $7F40
line_charger_landed:
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    call func_1e03          ; draw_flags 0xC2
    ld a, $52
    call func_0c74
    call func_0c_4fe6
    jp func_275f
    .assert $ == $7F52

; B = sub_id, A = state, carry below 8 as sub_id_and_state gives them; a
; sub_id past the four entries (none is placed) does nothing from state 8
; on, instead of jumping past its table. Bit 7 is not counted: RST 00
; drops it.
    .org $7EE5
line_charger_split:
    call sub_id_and_state
    ret c
    ld a, b
    and $7C                 ; no carry
    ret z
    pop hl                  ; nothing more this frame
    ret
    .assert $ <= $7EF0

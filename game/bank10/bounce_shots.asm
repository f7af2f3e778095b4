; The shots that bounce off: a solid point under them, and most attacks,
; end their flight with a short hop back and a fall of 0x20 frames.
    .include "shared_names.inc"

    .bank $10

; Id 0x1A, 2 pixels a frame, no screen test. sub_id 0 is placed ahead of
; its shooter and stops at the first wall; sub_id 1 first flies 8 frames
; over walls. Touching a character deletes it; anything else bounces it.
    .org $5124
func_10_5124:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $80
    jp z, func_3eba
    ; The fall-away is the state after the variant's wall step.
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    ld a, 2
    jr z, .fall_state
    inc a
.fall_state:
    ld e, secondary_object + obj_state
    ld [de], a
    ld a, 4
    jp func_10_40af
.run:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, body_10_5166
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .flying
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_y
    ld b, [hl]
    ld l, secondary_object + obj_x
    ld c, [hl]
    call func_10_40e0
    jr bounce_shot_angle_animation
.flying:
    dec a
    jr z, bounce_shot_wall_step
    jp func_10_40cf
    .assert $ <= $5166

    .org $5166
; sub_id 1: 8 counted frames over walls, stopped only by the border ahead.
body_10_5166:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, bounce_shot_later_states
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], 8
    ld l, secondary_object + obj_speed
    ld [hl], $50
; The animation of the angle's quarter, still until the fall.
bounce_shot_angle_animation:
    ld e, secondary_object + obj_angle
    ld a, [de]
    swap a
    rlca
    call func_28cf
    jp func_1e1e
bounce_shot_later_states:
    dec a
    jr z, .counting
    dec a
    jp nz, func_10_40cf
    jr bounce_shot_wall_step
.counting:
    call func_10_40a7
    jr z, .counted
    call func_10_407e
    jp z, func_3eba
    jp func_1fdb
.counted:
    ld l, secondary_object + obj_state
    inc [hl]
; Free: on; the border: gone; solid: the next state, with the bounce-off.
bounce_shot_wall_step:
    call func_10_4072
    jp nc, func_1fdb
    jp z, func_3eba
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld a, 4
    jp func_10_40af
    .assert $ <= $51AF

; Id 0x1C, aimed once at the character, 1.5 pixels a frame, animated;
; bounces off the first wall or attack, with a fall of its own.
    .org $51F3
func_10_51f3:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $80
    jp z, func_3eba
.bounce:
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 2
    xor a
    jp func_10_40af
.run:
    ld h, d
    ld l, secondary_object + obj_state
    or [hl]
    jr nz, .later
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $3C
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    jp func_1e1e
.later:
    dec a
    jr nz, .falling
    ; The screen is tested only after the wall and the move.
    call func_10_4072
    jr nc, .free
    jp z, func_3eba
    jr .bounce
.free:
    call func_1fdb
    call func_2142
    jp nc, func_3eba
.tick:
    jp func_28bf
; Unlike the shared fall: moved first, animated every other frame.
.falling:
    call func_10_40a7
    jp z, func_3eba
    ld c, $0E
    call func_1f04
    call func_1fdb
    ld a, [frame_tick]
    rrca
    ret c
    jr .tick
    .assert $ <= $5249

; Id 0x1E, 2 pixels a frame, with a sound at its start: 8 frames over
; walls, then stopped by the first one; gone off screen. A character's
; touch does nothing; an attack sends it back by the facing of the
; character at D000, and the returned shot can hit its shooter.
    .org $52FF
func_10_52ff:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $80
    jr z, .run
    call func_10_5360       ; leaves H = D
    ld l, secondary_object + obj_state
    ld [hl], 3
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
.run:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, .later
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_counter
    ld [hl], 8
    ld a, $A6
    call func_0c74
    jp func_1e1e
.later:
    dec a
    jr z, .counting
    dec a
    jr z, .wall_step
    dec a
    jr z, .sent_back
    jp func_10_40cf
.counting:
    call func_10_40a7
    jr nz, .fly
    ld l, secondary_object + obj_state
    inc [hl]
.wall_step:
    call func_10_4072
    jr c, .wall
.fly:
    call func_2142
    jp nc, func_3eba
    jp func_1fdb
.wall:
    jp z, func_3eba
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 4
    xor a
    jp func_10_40af
; No counter any more: from now on the first wall stops it.
.sent_back:
    call func_10_5399
    jr .wall_step
    .assert $ <= $5360

    .org $5360
; angle = the new course for the current one and the facing at D000.
func_10_5360:
    ld h, d
    ld l, secondary_object + obj_angle
    ld a, [hl]
    bit 2, a
    jr z, .even
    sub $0C
    rrca
    ld bc, bounce_shot_send_back_angles
    jr .row
.even:
    sub $08
    rrca
    ld bc, bounce_shot_send_back_angles + 8
.row:
    add a, c
    ld c, a
    ld a, [first_character_record + obj_direction]
    add a, c
    ld c, a
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ <= $5385

    .org $5385
; By facing up, right, down, left; rows for the angles 0x0C, 0x14, 0x08,
; 0x10, 0x18.
bounce_shot_send_back_angles:
    .db $04, $08, $10, $14
    .db $1C, $0C, $10, $18
    .db $04, $08, $0C, $18
    .db $00, $0C, $10, $14
    .db $1C, $08, $14, $18
    .assert $ == $5399

; The returned shot against its shooter: a hit is a collision of type 2,
; one off local_30, 0x0C frames of invincibility, and the shot's fall.
func_10_5399:
    ld a, obj_collision_flags
    call func_211e
    bit 7, [hl]
    ret z
    call bounce_shot_meets_shooter
    ret nc
    ld l, hittable_object + obj_collision_result
    ld [hl], $82
    inc l
    ld [hl], $0C
    ld l, hittable_object + obj_local_30
    dec [hl]
.fall:
    ld e, secondary_object + obj_state
    ld a, 4
    ld [de], a
    ret
    .assert $ <= $53B6

; Carry when the shot overlaps the shooter, HL on its page. A record that
; took the shooter's page is not hit: the shot only falls. In free room
; past the bank's last routine.
    .org $7EB0
bounce_shot_meets_shooter:
    call func_1d18
    ret nc
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $27
    scf
    ret z
    pop hl
    jp func_10_5399.fall
    .assert $ <= $7EC0

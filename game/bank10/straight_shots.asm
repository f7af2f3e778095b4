; The simplest shots of the hittable objects: a straight course that never
; turns again, until the screen's edge, a wall or a collision ends it.
    .include "shared_names.inc"

    .bank $10

; Ids 0x19 and 0x31, the aimed shot: still for 8 frames, then aimed once
; (sub_id bit 0: at the aim point, else at the character's position copy)
; and on at 1.5 pixels a frame through walls. Any status deletes it.
    .org $50D0
func_10_50d0:
    jp nz, func_3eba
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, aimed_shot_later
    .assert $ == $50DA
aimed_shot_start:
    ld [hl], 1
    ld l, secondary_object + obj_counter
    ld [hl], 8
    ld l, secondary_object + obj_speed
    ld [hl], $3C
    jp func_1e1e
aimed_shot_later:
    cp 1
    jr nz, aimed_shot_flying
    .assert $ == $50EB
aimed_shot_waiting:
    call func_10_40a7
    ret nz
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_sub_id
    bit 0, [hl]
    jr z, .at_character
    ldh a, [aim_y]
    ld b, a
    ldh a, [aim_x]
    ld c, a
    call func_1e62
    jr .aimed
.at_character:
    call func_1e52
.aimed:
    ld e, secondary_object + obj_angle
    ld [de], a
    ret
    .assert $ == $510B

; Gone in the frame its move takes it off screen.
aimed_shot_flying:
    ld a, [frame_tick]
    and 3
    jr nz, .move
    ld e, secondary_object + obj_attributes
    ld a, [de]
    xor 7
    ld [de], a
.move:
    call func_1fdb
    call func_2142
    jp nc, func_3eba
    jp func_28bf
    .assert $ == $5124

; Id 0x1B, the fast shot: from just ahead of its shooter at 3 pixels a
; frame, through walls; only parties of collision types 0-3 end it.
    .org $51AF
func_10_51af:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    add a, a
    cp 8
    jp c, func_3eba
.run:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .flying
    inc a
    ld [de], a
    ld e, secondary_object + obj_speed
    ld a, $78
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_y
    ld b, [hl]
    ld l, secondary_object + obj_x
    ld c, [hl]
    call func_10_40e0
    ; The animation of the angle's quarter, never ticked.
    ld e, secondary_object + obj_angle
    ld a, [de]
    swap a
    rlca
    call func_28cf
    jp func_1e1e
.flying:
    call func_2142
    jp nc, func_3eba
    call func_1fdb
    ld a, [frame_tick]
    and 3
    ret nz
    ld e, secondary_object + obj_attributes
    ld a, [de]
    xor 7
    ld [de], a
    ret
    .assert $ == $51F3

; Id 0x1F, the wall-stopped shot: 2 pixels a frame; a solid point or a
; cell outside the room ends it before it moves on.
    .org $53B6
func_10_53b6:
    jr nz, .gone
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .flying
    inc a
    ld [de], a
    ld e, secondary_object + obj_speed
    ld a, $50
    ld [de], a
    ld e, secondary_object + obj_angle
    ld a, [de]
    swap a
    rlca
    call func_28cf
    jp func_1e1e
.flying:
    call func_2142
    jr nc, .gone
    call func_10_4072
    jp nc, func_1fdb
.gone:
    jp func_3eba
    .assert $ == $53DF

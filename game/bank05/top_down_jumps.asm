; The air step of the controlled character in the top-down mode: take-off,
; gravity (slower with the slow-fall bit), the fall speed limit and the
; landing back in state 1 with the ground steps. The air movement itself is
; part of normal control.
    .include "shared_names.inc"
    .bank 5

    .org $59E2
func_05_59e2:
    ld a, [player_airborne]
    and $0F
    rst $00
    .assert $ == $59E8
; By air kind: on the ground, take-off requested, in the air.
air_kind_table:
    .dw func_05_59ee, func_05_59fb, func_05_5a29

; On the ground, unless something left the character above it.
func_05_59ee:
    ld a, [first_character_record + obj_z]
    bit 7, a
    ret z
    ld a, 2                 ; the flags are dropped
    ld [player_airborne], a
    jr func_05_59fb.animation
    .assert $ == $59FB

; Take-off: to the air kind, flags kept; a jump on plain ground takes the
; walking speed and the d-pad's angle.
func_05_59fb:
    ld hl, player_airborne
    inc [hl]
    bit 7, [hl]
    jr nz, .sound
    ld a, [ground_effect_flags]
    bit 6, a
    jr nz, .sound
    ld hl, player_ground_type
    ld [hl], 0
    call func_05_5bdf
    ld a, [player_input_angle]
    ld [first_character_record + obj_angle], a
.sound:
    ld a, $53
    call func_0c74
.animation:
    ld a, [carry_state]
    ld hl, player_pose_owner_flags
    or [hl]
    ld a, $18
    call z, func_2a51
    .assert $ == $5A29

; In the air: every steering call a full step; over an edge no walls; then
; gravity, and the landing.
    .org $5A29
func_05_5a29:
    ld h, d
    ld l, obj_velocity_x    ; the steer timer and period
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, [player_airborne]
    ld c, $20
    add a, a
    jr nc, .walls
    ld l, obj_local_33
    ld [hl], 0
.walls:
    bit 6, a                ; the slow fall
    jr z, .fall
    ld c, $0A
.fall:
    call func_1f04          ; NZ while in the air
    jr z, .landed
    ld a, [first_character_record + obj_speed_z + 1]
    sub 3
    cp $80 - 3
    ret nc                  ; rising, or falling slower than 3 pixels a frame
    ld bc, $0300
    jp func_2358            ; speed_z = BC
.landed:
    ld h, d
    ld l, obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    ld [player_airborne], a
    ld l, obj_local_36      ; the next profile is taken afresh
    ld [hl], a
    call func_05_5bae
    call func_05_5f6b
    call func_05_4275
    ld hl, player_ground_type
    ld a, [hl-]
    dec a
    cp 2
    jr nc, .sound
    ld [hl], 4              ; player_tile_frames: a hole pulls at once
.sound:
    ld a, $A3
    call func_0c74
    call func_05_5d53
    .assert $ == $5A7C
    jp func_05_5b9a
    .assert $ == $5A7F

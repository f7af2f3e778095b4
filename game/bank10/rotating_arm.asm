; The four-segment arm of hittable object 0x4B (secondary id 0x2A): a tip
; and three links on one ray from a point beside the owner, turning slowly,
; fast, or aiming at the player and thrusting out. The owner's local_30 is
; the mode; the tip's local_30 the arm's radius.
    .include "shared_names.inc"

    .bank $10

; A = the status with the flags of OR A. Hits by types 1-9 make the linked
; record (the owner for the tip) briefly invincible.
    .org $57CF
func_10_57cf:
    jr z, .segment
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    and $7F
    jr z, .segment
    cp 10
    jr nc, .segment
    ld a, obj_invincible_counter
    call arm_linked_counter
    ld a, [hl]
    and a
    jr nz, .segment
    ld [hl], $F4
.segment:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jp nz, arm_link
    ; The tip goes with its owner.
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $4B
    jp nz, func_3eba
    call func_10_590b
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw arm_tip_start, arm_tip_slow, arm_tip_fast, arm_tip_aim, arm_tip_windup, arm_tip_thrust

arm_tip_start:
    ld a, 1
    ld [de], a
    ld e, secondary_object + obj_collision_flags
    ld a, [de]
    set 7, a
    ld [de], a
    call func_1e1e
arm_tip_slow:
    ld b, 1
    jr arm_tip_turn
arm_tip_fast:
    ld b, 2
arm_tip_turn:
    ld e, secondary_object + obj_angle
    ld a, [de]
    add a, b
    and $1F
    ld [de], a
    ld a, $0A
arm_tip_radius:
    ld e, secondary_object + obj_local_30
    ld [de], a
arm_tip_place:
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    ld b, a
; B = the owner's page: local_30 pixels from its centre point along angle.
arm_place:
    call func_10_58c8
    ld e, secondary_object + obj_local_30
    ld a, [de]
    ld e, secondary_object + obj_angle
    jp func_20cc

; Turning fast until the tip is 5-7 steps short of the player's direction;
; then it winds up 3 steps short of it, a little further out.
arm_tip_aim:
    ldh a, [player_y_copy]
    ldh [hram_temp + 5], a
    ldh a, [player_x_copy]
    ldh [hram_temp + 4], a
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    ld b, a
    call func_10_58c8
    call func_1e6f
    xor $10
    ld c, a
    sub 5
    ld h, d
    ld l, secondary_object + obj_angle
    sub [hl]
    and $1F
    cp 3
    jr nc, arm_tip_fast
    ld a, c
    sub 3
    and $1F
    ld [hl], a
    ld l, secondary_object + obj_state
    ld [hl], 4
    ld a, $0D
    jr arm_tip_radius

arm_tip_windup:
    ld a, 5
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], 0
    ld l, secondary_object + obj_angle
    ld a, [hl]
    add a, 3
    and $1F
    ld [hl], a
    ld l, secondary_object + obj_speed
    ld [hl], $40
    inc l
    ld [hl], $03
    ld a, $12
    jr arm_tip_radius

arm_tip_thrust:
    call func_10_58da
    call func_10_58ed
    jr arm_tip_place

; A link follows the tip's angle at its share of the tip's radius, and goes
; once the tip's record holds another id.
arm_link:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .follow
    inc a
    ld [de], a
    call func_28cf
    call func_1e1e
.follow:
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld l, secondary_object + obj_id
    ld a, [hl]
    cp $2A
    jp nz, func_3eba
    ld l, secondary_object + obj_angle
    ld a, [hl]
    ld e, secondary_object + obj_angle
    ld [de], a
    call func_10_592b
    ld e, secondary_object + obj_local_30
    ld [de], a
    ld l, secondary_object + obj_related_object + 1
    ld b, [hl]
    jp arm_place
    .assert $ <= $58C8

; B = the owner's page: B, C := its y - 5, x - 5; the record's z := its z.
    .org $58C8
func_10_58c8:
    ld h, b
    ld l, hittable_object + obj_y
    ld a, [hli]
    sub 5
    ld b, a
    inc l
    ld a, [hli]
    sub 5
    ld c, a
    inc l
    ld a, [hl]
    ld e, secondary_object + obj_z
    ld [de], a
    ret
    .assert $ == $58DA

; A hit by anything but a player character's body stops the thrust while
; it still goes out.
func_10_58da:
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    cp $80
    ret z
    bit 7, a
    ret z
    ld l, secondary_object + obj_velocity_y_high
    bit 7, [hl]
    ret nz
    xor a
    ld [hld], a
    ld [hl], a
    ret
    .assert $ == $58ED

; The radius grows by the speed's high byte, the speed falls by 0x20; back
; below 10 pixels the radius stays and the owner hears the thrust is over.
func_10_58ed:
    ld h, d
    ld l, secondary_object + obj_velocity_y_high
    ld a, [hl]
    ld l, secondary_object + obj_local_30
    add a, [hl]
    cp $0A
    jr c, .over
    ld [hl], a
    ld l, secondary_object + obj_speed
    ld a, [hl]
    sub $20
    ld [hli], a
    ret nc
    dec [hl]
    ret
.over:
    ld a, obj_counter
    call func_211e
    xor a
    ld [hl], a
    ret
    .assert $ <= $590B

; H = the owner's page: its mode 0, 1, other picks turning states 1, 2, 3;
; a wind-up or thrust goes on only while the mode is exactly 2.
    .org $590B
func_10_590b:
    ld l, hittable_object + obj_local_30
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    ret z
    cp 4
    ld a, [hl]
    jr c, .turning
    cp 2
    ret z
.turning:
    ld b, 1
    and a
    jr z, .set
    inc b
    dec a
    jr z, .set
    inc b
.set:
    ld a, b
    ld [de], a
    ret
    .assert $ <= $592B

; H = the tip's page: A := the link's radius by its sub_id, HL at the
; tip's local_30.
    .org $592B
func_10_592b:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    dec a
    ld c, h
    rst $00
    .dw func_10_5939, func_10_5946, func_10_5950
    .assert $ <= $5939

    .org $5939
func_10_5939:
    call func_10_5950
    ld b, a
    add a, a
    add a, b
    inc a
    ret
    .assert $ <= $5946

    .org $5946
func_10_5946:
    call func_10_5950
    add a, a
    ret
    .assert $ <= $5950

; C = the tip's page.
    .org $5950
func_10_5950:
    ld h, c
    ld l, secondary_object + obj_local_30
    ld a, [hl]
    srl a
    srl a
    ret
    .assert $ == $5959

; HL = the linked record's invincible_counter, A = its offset. The tip's
; owner must still hold id 0x4B: a record that took its page is not made
; invincible, and the tip goes in this run. A link's record is the tip,
; which goes with it. In free room past the bank's last routine.
    .org $7E20
arm_linked_counter:
    call func_211e
    bit 6, l
    ret nz
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $4B
    ld l, hittable_object + obj_invincible_counter
    ret z
    pop hl
    jp func_10_57cf.segment
    .assert $ <= $7E40

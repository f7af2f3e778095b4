; Id 0x33: walks slowly after the controlled character, hops now and then
; when close, and can be picked up, carried, thrown and put down. The
; status is not looked at.
    .include "shared_names.inc"
    .bank $0D

    .org $488D
func_0d_488d:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw follower_start, func_0d_4903, follower_carried, func_0d_4903
    .dw func_0d_4903, func_0d_4903, func_0d_4903, func_0d_4903
    .dw follower_follow, follower_hop
follower_start:
    ld a, $0A
    jp start_visible
    .assert $ == $48AA

follower_carried:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw follower_picked_up, follower_held, follower_thrown, follower_put_down
; A facing of 0xFF makes the held frame's test start the animation.
follower_picked_up:
    call step_sub_state
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_direction
    ld [hl], $FF
    xor a
    ld [carried_object], a
    call func_1dfa
; Facing 1 while the character faces up or right.
follower_held:
    ld a, [first_character_record + obj_direction]
    srl a
    xor 1
    ld h, d
.direction:
    ld l, hittable_object + obj_direction
    cp [hl]
    jr z, follower_thrown
    ld [hl], a
    jp func_2772
; Gone once outside the room; enemy_count stays.
follower_thrown:
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $80
    jp nc, func_2e28
    ld e, hittable_object + obj_x
    ld a, [de]
    cp $A0
    jp nc, func_2e28
    jp func_275f
    .assert $ <= $48F3

    .org $48F3
follower_put_down:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_direction
    ld [hl], $FF
    jp func_1e03
    .assert $ == $4903
func_0d_4903:
    ret

; Close to the character it stands still, one draw a frame, and hops one
; time in 64.
follower_follow:
    call func_2b75
    call func_229b
    call angle_toward
    call func_0d_4939
    ld c, $10
    call func_1f60
    jr nc, .walk
    call func_042f
    and $3F
    ret nz
    call step_state
    ld bc, $FF40
    jp func_2358
.walk:
    call walk_move
    jp func_275f

follower_hop:
    ld c, $12
    call func_1f04
    jp nz, func_275f
    ld h, d
    ld l, hittable_object + obj_state
    dec [hl]                ; back to 8
    ret
    .assert $ <= $4939

    .org $4939
; Facing 1 for angles below 16, else 0; its animation on a change.
func_0d_4939:
    ld e, hittable_object + obj_angle
    ld a, [de]
    cp $10
    sbc a, a
    and 1
    ld h, d
    ld l, hittable_object + obj_direction
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ <= $494C

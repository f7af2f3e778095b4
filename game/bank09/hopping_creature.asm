; Id 0x72: a small creature that hops in place. Sub_id 0 belongs to a
; scripted sequence that ends it from outside (state 2); the others hop
; through a scene, play their animation on its cue, and hop on.
    .include "shared_names.inc"
    .bank $09

    .org $6F8C
func_09_6f8c:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, creature_in_scene
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6F96
    .dw .start, creature_running, func_3ad9
    .assert $ == $6F9C
; The sequence's step decides once: still at step 1, else hopping and
; turning to the player.
.start:
    call func_239b
    ld a, [sequence_progress]
    cp 1
    jr nz, .active
    ld e, scripted_object + obj_local_38
    xor a
    ld [de], a
    call func_15e9
    ld a, 1
    jp func_25cb
.active:
    ld e, scripted_object + obj_local_38
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_local_37
    ld a, 2
    ld [de], a
    ld a, 6
    call func_248d
    call func_09_7055
    call func_15e9
    jr creature_running.tick
    .assert $ <= $6FD1

    .org $6FD1
; Still: only in the way of the player.
creature_running:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    and a
    jr z, .still
    call func_09_7036
    call func_09_704f
.tick:
    call func_25b8
.still:
    call func_261d
    jp func_229b
    .assert $ == $6FE6

creature_in_scene:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6FEA
    .dw .start, .running
    .assert $ == $6FEE
.start:
    call func_239b
    call func_15e9
    ld a, 4
    call func_25cb
    jp func_1dfa
    .assert $ == $6FFC
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $7000
    .dw creature_cue, creature_marked, creature_hop
    .assert $ == $7006
; On the scene's cue: down on the ground and the next animation entry now.
creature_cue:
    ld a, [screen_vars]
    and a
    jr z, creature_hop
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ld l, scripted_object + obj_anim_counter
    ld [hl], 1
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    jp func_25b8
    .assert $ == $701C
; Up to the entry that marks the end of the animation.
creature_marked:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    call nz, func_23a0
    jp func_25b8
    .assert $ <= $7029

    .org $7029
; The hop alone: the frame shown stays.
creature_hop:
    ld c, $20
    call func_1f04
    ret nz
    ld bc, $FF40
    jp func_2358
    .assert $ <= $7036

; Every eighth frame, the side of the player; its animation only when the
; side changes.
    .org $7036
func_09_7036:
    ld a, [frame_tick]
    and 7
    ret nz
    call func_1e5a
    add 4
    and $18
    rrca
    rrca
    rrca
    ld h, d
    ld l, scripted_object + obj_local_37
    cp [hl]
    ret z
    ld [hl], a
    jp func_25cb
    .assert $ == $704F

; The next hop starts in the frame of the landing.
func_09_704f:
    ld c, $0E
    call func_1f04
    ret nz
    .assert $ == $7055
func_09_7055:
    ld h, d
    ld l, scripted_object + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FF
    ret
    .assert $ <= $705F

; Id 0x34. Sub_id 0 lies hidden until the controlled character comes close,
; emerges, hops up and leaps at it four times, then burrows and waits
; again. Sub_id 1 stands, walks at the character or crouches and leaps at
; it, and a hit of type 4 or more bursts it into two records of id 0x43.
    .include "shared_names.inc"
    .bank $0D

    .org $494C
func_0d_494c:
    call hazard_check
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_then_check
    cp 4
    ret nz
; A hit: sub_id 0 ignores it; sub_id 1 runs on for type 0, skips the frame
; for types 1-3 and bursts for any other.
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    jr z, .run
    and $7F
    cp 4
    ret c
    ld e, hittable_object + obj_state
    ld a, $0C
    ld [de], a
    ret
.run:
    call pouncer_state
    jr nc, .by_sub_id
    rst $00
    .dw pouncer_start, func_0d_49a8, func_0d_49a8, func_0d_49a8
    .dw func_0d_49a8, launched_state, func_0d_49a8, func_0d_49a8
.by_sub_id:
    ld a, b
    rst $00
    .dw pouncer_hidden_states, pouncer_standing_states
; E is still the state's offset here.
pouncer_hidden_states:
    ld a, [de]
    sub 8
    rst $00
    .dw pouncer_wait, pouncer_emerge, pouncer_rest, pouncer_leap
    .dw pouncer_burrow, pouncer_pause

    .assert $ <= $49A8

    .org $49A8
func_0d_49a8:
    ret

pouncer_start:
    ld a, b
    and a
    jr nz, .standing
    ld a, $1E
    jp start_behaviour
.standing:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $18
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, 4
    call func_2772
    jp start_visible
; Neither drawn nor in the collision pass until the character is close.
pouncer_wait:
    ld c, $28
    call func_1f60
    ret nc
    ld bc, $FE00
    call func_2358
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter2
    ld [hl], 4
    jp func_1e03

; The emerging animation, then one hop straight up.
pouncer_emerge:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    and a
    jp z, func_275f
    ld h, d
    ld l, hittable_object + obj_local_30
    and [hl]
    jr nz, .hop
    ld [hl], 1
    ld a, $8F
    call func_0c74
.hop:
    ld c, $28
    call func_1f04
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_counter
    ld [hl], $30
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, 1
    jp func_2772

pouncer_rest:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    ld bc, $FE00
    call func_2358
.aim:
    call angle_toward
    ld a, 2
    call func_2772
    ld a, $8F
    call func_0c74
    jp func_275f

; Four leaps, then into the ground.
pouncer_leap:
    call small_move_set0
    ld c, $28
    call func_1f04
    ret nz
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $30
    inc l
    dec [hl]
    jr z, .burrow
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld a, 1
    jp func_2772
.burrow:
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld a, 3
    jp func_2772

pouncer_burrow:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    and a
.burrowing:
    jp z, func_275f
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 13
    ld l, hittable_object + obj_counter
    ld [hl], $28
    ld l, hittable_object + obj_local_30
    ld [hl], 0
    xor a
    call func_2772
    jp func_1e39

pouncer_pause:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 8
    xor a
    jp func_2772

pouncer_standing_states:
    ld a, [de]
    sub 8
    rst $00
    .dw pouncer_stand, pouncer_walk, pouncer_crouch, pouncer_jump
    .dw pouncer_burst, pouncer_split_wait

; Seven times in eight a walk, else a crouch.
pouncer_stand:
    call count_down
    jp nz, func_275f
    call func_042f
    and 7
    jr z, .crouch
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ld a, $14
    call start_behaviour
    inc [hl]                ; state 9
    call angle_toward
    jp func_275f
.crouch:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $20
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld a, 5
    jp func_2772

pouncer_walk:
    call walk_move
    call bounce_set2
    call count_down
    jr nz, .animate
    ld [hl], $18
    ld l, hittable_object + obj_state
    ld [hl], 8
.animate:
    jp func_275f

pouncer_crouch:
    call count_down
    jp nz, func_275f
.leap:
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld bc, $FE00
    call func_2358
    ld l, hittable_object + obj_speed
    ld [hl], $28
    call angle_toward
    ld a, 2
    call func_2772
    ld a, $8F
.sound:
    call func_0c74
    jp func_1dfa

pouncer_jump:
    call small_move_set0
    ld c, $28
    call func_1f04
    ret nz
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $18
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld a, 4
.landing_animation:
    call func_2772
    jp func_1e03

    .assert $ <= $4B0F

    .org $4B0F
; A counted record of id 0x43, sub_id 0, C pixels across from this one, on
; the ground, with this record's enabled byte.
func_0d_4b0f:
    ld b, $43
    call new_enemy
    ret nz
    dec [hl]                ; sub_id 0
    ld b, 0
    call func_2215
    dec l
    xor a
    ld [hl-], a
    ld [hl], a
    ld l, hittable_object + obj_enabled
    ld e, l
    ld a, [de]
    ld [hl], a
    ret
    .assert $ <= $4B26

; The burst and the split did not fit the room: they lie in the free room
; at the end of the bank.
    .org $7F0A
; The burst: an effect record, hidden, and the split 18 frames later.
pouncer_burst:
    ld b, $08
    call func_24af
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $12
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 13
    ld a, $73
    call func_0c74
    jp func_1e39

; Each half tries on its own; the count goes down once.
pouncer_split_wait:
    call count_down2
    ret nz
    ld c, 4
    call func_0d_4b0f
    ld c, $FC
    call func_0d_4b0f
    call func_249f
    jp func_2e28

; The sub_id jump has rows for sub_ids 0 and 1 alone (RST 00 drops bit 7):
; from state 8 on, any other sub_id runs nothing, where it would jump
; through the bytes after the table.
    .org $7DF0
pouncer_state:
    call sub_id_and_state
    ret c
    ld a, b
    and $7F
    cp 2
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7E00

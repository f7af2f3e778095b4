; Id 0x31: walks straight legs of random length and direction. Sub_ids 1-3
; jump away from the controlled character when it starts an item close by;
; sub_id 2 also shoots now and then, sub_id 3 pounces at a close character.
    .include "shared_names.inc"
    .bank $0D

    .org $45E4
func_0d_45e4:
    call hazard_check_animated
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_then_check_animated
    ret
.run:
    call func_0d_4718
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw dodging_wanderer_start, func_0d_462e, func_0d_462e, dodging_wanderer_caught
    .dw func_0d_462e, launched_state, func_0d_462e, func_0d_462e
    .dw dodging_wanderer_choose, dodging_wanderer_walk, dodging_wanderer_dodge_start, dodging_wanderer_dodge
    .dw dodging_wanderer_fire, dodging_wanderer_pounce, dodging_wanderer_hover, dodging_wanderer_drop
    .dw dodging_wanderer_pounce_rest
dodging_wanderer_start:
    ld a, $14
    jp start_visible
    .assert $ == $4622
dodging_wanderer_caught:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, func_0d_462e, func_0d_462e, land_state8
    .assert $ == $462E
func_0d_462e:
    ret

; The end of a leg: a new one, or for sub_id 2 one time in eight a shot.
dodging_wanderer_choose:
    call func_0d_46ed
    call func_042f
    and 7
    ld b, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    xor 2
    or b
    jp nz, func_0d_46ca
    ld a, 12
    ld e, hittable_object + obj_state
    ld [de], a
    ret

; The bounce before the move, and the move without probes.
dodging_wanderer_walk:
    call func_0d_46ed
    call count_down
    jr nz, .on
    ld l, hittable_object + obj_state
    ld [hl], 8
.on:
    call bounce_set1
    call func_1fdb
    jp func_275f

dodging_wanderer_dodge_start:
    ld bc, $FE00
    call func_2358
    call step_state
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $32
    call angle_away
    jp func_0d_46ed.leap

; Back in the collision pass once past the highest point.
dodging_wanderer_dodge:
    ld c, $20
    call func_1f04
    jr z, .landed
    ld e, hittable_object + obj_speed_z + 1
    ld a, [de]
    and a
    jr nz, .move
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
.move:
    jp small_move_set0
.landed:
    ld a, $14
    call start_behaviour
    xor a
    call func_2772
    jp func_1e03

dodging_wanderer_pounce:
    ld c, $20
    call func_1f04
    ld e, hittable_object + obj_speed_z + 1
    ld a, [de]
    and a
    jp nz, walk_move
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 14
    inc l
    inc l
    ld [hl], 8              ; counter: the hover
    ret

dodging_wanderer_hover:
    call count_down
    ret nz
    jp step_state

; Down 3 pixels a frame to the ground.
dodging_wanderer_drop:
    ld e, hittable_object + obj_z
    ld a, [de]
    add a, 3
    ld [de], a
    rlca
    ret c
    xor a
    ld [de], a
    call step_state
    inc l
    inc l
    ld [hl], $1E            ; counter: the rest
    jp func_1e03

; Also when no secondary record is free.
dodging_wanderer_fire:
    ld b, $1C
    call new_linked_secondary
    .assert $ == $46CA
; A leg of 32-80 frames, one in 16 toward the player copy.
func_0d_46ca:
    ld e, $30
    ld bc, $1F0F
    call random_masked
    ld a, $14
    call start_behaviour
    inc [hl]                ; state 9
    inc l
    inc l
    ld a, e
    add a, $20
    ld [hl], a
    dec c
    ld a, b
    jr nz, .angle
    call func_1e52
.angle:
    ld e, hittable_object + obj_angle
    ld [de], a
    xor a
    jp func_2772
    .assert $ <= $46ED

    .org $46ED
; Sub_id 3 with the character close: the pounce, and the rest of the
; state's frame is dropped with the caller's return address.
func_0d_46ed:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 3
    ret nz
    ld c, $1C
    call func_1f60
    ret nc
    pop hl
    ld bc, $FDC0
    call func_2358
    ld l, hittable_object + obj_state
    ld [hl], 13
    ld l, hittable_object + obj_speed
    ld [hl], $3C
    call angle_toward
.leap:
    ld a, 1
    call func_2772
    ld a, $8F
    call func_0c74
    jp func_1dfa
    .assert $ == $4718

; An item started near the character: a jump away, from any state below 10.
func_0d_4718:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld a, [item_reaction_flags]
    and $F0
    ret z
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 10
    ret nc
    ld c, $2C
    call func_1f60
    ret nc
    ld e, hittable_object + obj_state
    ld a, 10
    ld [de], a
    ret

; The rest after a pounce, then a new leg.
dodging_wanderer_pounce_rest:
    call count_down
    ret nz
    jr func_0d_46ca
    .assert $ == $473B

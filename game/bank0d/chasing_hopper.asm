; Id 0x30: rests, crouches, then hops at the controlled character along a
; ballistic arc, over and over. Sub_id bit 0 halves the rests.
    .include "shared_names.inc"
    .bank $0D

    .org $450F
func_0d_450f:
    call hazard_check_animated
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_then_check_animated
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4523
    .dw chasing_hopper_start, func_0d_456b, func_0d_456b, hopper_caught
    .dw func_0d_456b, launched_state, func_0d_456b, func_0d_456b
    .dw chasing_hopper_rest, hopper_crouch, hopper_takeoff, chasing_hopper_hop
    .assert $ == $453B

; The first rest is short: 1-128 frames whatever the sub_id.
chasing_hopper_start:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    ld a, $5A
    jr nc, .even
    ld a, $2D
.even:
    ld e, hittable_object + obj_local_31
    ld [de], a
    call func_042f
    and $7F
    inc a
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, $32
    jp start_visible
    .assert $ == $4556

; Held by a catcher until it lets go; then down, and a rest.
hopper_caught:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, func_0d_456b, func_0d_456b, .fall
.fall:
    ld b, 8
    call land
    ret nz
    jp hopper_landed
    .assert $ == $456B
func_0d_456b:
    ret

; The counter set at the end of a rest is replaced at the landing.
chasing_hopper_rest:
    call count_down
    jp nz, func_275f
    call func_042f
    and $7F
    ld h, d
    ld l, hittable_object + obj_local_31
    add a, [hl]
    ld l, hittable_object + obj_counter
    ld [hl+], a
    ld [hl], $18            ; counter2: the crouch
    call step_state
    ld a, 1
    jp func_2772

hopper_crouch:
    call count_down2
    ret nz
    call step_state
    ld a, 2
    jp func_2772

; One hop in eight is the higher one.
hopper_takeoff:
    call step_state
    call func_042f
    and 7
    ld hl, hopper_takeoffs
    jr nz, .chosen
    ld hl, hopper_takeoffs + 3
.chosen:
    ld a, [hl+]
    ld e, hittable_object + obj_speed_z
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_local_30
    ld [de], a
    call angle_toward
    ld a, $8F
    call func_0c74
    jp func_1dfa
    .assert $ == $45BA

; speed_z (8.8, low byte first) and gravity of the two hops.
hopper_takeoffs:
    .db $AA, $FE, $0E
    .db $80, $FE, $0C
    .assert $ == $45C0

; The bounce looks at where the last frame left the record; the landing
; frame does not move.
chasing_hopper_hop:
    call bounce_set2
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld c, a
    call func_1f04
    jp nz, small_move_set0
hopper_landed:
    call func_042f
    and $7F
    ld h, d
    ld l, hittable_object + obj_local_31
    add a, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 8
    xor a
    call func_2772
    jp func_1e03
    .assert $ == $45E4

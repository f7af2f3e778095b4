; Two hazards of the same thrower (hittable id 0x77). The hopping one
; (id 0x3D) flies in a low arc, lies on the ground where it lands and sends
; a successor on along the same angle, up to four in a chain. The catchable
; one (id 0x3E) flies to where the player stood, lies there with a growing
; radius and fades; caught, it becomes a solid object that can be carried
; and thrown back onto its maker. Both share the routine that holds the
; lying hazard's states and the chain's successor.
    .include "shared_names.inc"

    .bank $10

; ---- hopping hazard (id 0x3D) ----
; The status is not looked at. This head has no translation.
    .org $6C9D
chain_hazard_handler:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw chain_hazard_start, chain_hazard_flying, chain_hazard_ground, chain_hazard_dying

; A successor keeps the speeds its maker gave it. A placed record
; (param set) lies down at once, out of the collision pass.
    .org $6CA9
chain_hazard_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and a
    jr nz, .shown
    ld bc, $FF40
    call func_2358          ; leaves H = D
    ld l, secondary_object + obj_speed
    ld [hl], $3C
.shown:
    call func_1dfa
    ld l, secondary_object + obj_param
    ld a, [hl]
    and a
    ret z
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    jr chain_hazard_land
    .assert $ == $6CD1

; The border ahead ends the record before it moves.
    .org $6CD3
chain_hazard_flying:
    call func_10_407e
    jr z, chain_hazard_dying.delete
    call func_1fdb
    ld c, $0E
    call func_1f04
    jr nz, chain_hazard_dying.step
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $A0
    ld l, secondary_object + obj_radius_y
    ld [hl], 5
    inc l
    ld [hl], 4
    call chain_hazard_successor
    .assert $ == $6CF4
chain_hazard_land:
    ld a, $6F
    call func_0c74
    ld a, 1
.animate:
    jp func_28cf

chain_hazard_ground:
    call func_10_40a7
    jr nz, chain_hazard_dying.step
    ld [hl], $14
    ld l, secondary_object + obj_state
    inc [hl]
    ld a, 2
    jr chain_hazard_land.animate

chain_hazard_dying:
    call func_10_40a7
.delete:
    jp z, func_3eba
.step:
    jp func_28bf
    .assert $ == $6D15

; ---- catchable hazard (id 0x3E) ----
; Collision result 0x9A is the catch (the player's record of id 0x24 on a
; record that may be caught); the caught object goes on in this frame.
    .org $6D15
func_10_6d15:
    jr z, .dispatch
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    cp $9A
    jr nz, .dispatch
    ld l, secondary_object + obj_sub_id
    ld [hl], 1
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $96
    ld l, secondary_object + obj_state
    ld a, 3
    ld [hl], a
    call func_28cf
.dispatch:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6D37
    .dw catch_hazard_start, catch_hazard_flying, catch_hazard_carried
    .dw catch_hazard_active, catch_hazard_vanishing

; The flight target is taken once. A placed hazard (param set) skips the
; flight and cannot be caught.
catch_hazard_start:
    ld h, d
    ld l, e
    inc [hl]
    dec l                   ; param
    ld a, [hl]
    and a
    ld l, secondary_object + obj_counter
    ld a, $1E
    jr nz, catch_hazard_activate
    ldh a, [player_y_copy]
    ld l, secondary_object + obj_local_30
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_local_3f
    set 5, [hl]
    jp func_1e30

; Within a pixel of the target on both axes it lies down.
catch_hazard_flying:
    ld h, d
    ld l, secondary_object + obj_local_30
    ld b, [hl]
    inc l
    ld c, [hl]
    ld l, secondary_object + obj_y
    ld a, [hl]
    sub b
    inc a
    cp 3
    jr nc, .aim
    ld l, secondary_object + obj_x
    ld a, [hl]
    sub c
    inc a
    cp 3
    jr nc, .aim
    ld l, secondary_object + obj_counter
    ld a, $A0
    jr catch_hazard_activate
.aim:
    call func_1e62          ; own y and x into hram_temp, then the angle
    ld e, secondary_object + obj_angle
    ld [de], a
    jp func_1fdb
    .assert $ == $6D87

; HL = counter (H = D), A = the frames to lie.
catch_hazard_activate:
    ld [hl-], a
    dec l
    ld [hl], 3
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld a, $AB
    call func_0c74
    ld a, 1
    call func_28cf
    jp func_1e1e
    .assert $ == $6D9C

; Carried: the pick-up has set state 2 and sub_state 0.
    .org $6D9E
catch_hazard_carried:
    inc e
    ld a, [de]
    rst $00
    .dw catch_hazard_lifted, catch_hazard_held, catch_hazard_thrown, catch_hazard_landed

catch_hazard_lifted:
    xor a
    ld [carried_object], a
    inc a
    ld [de], a
    jp func_1e1e
    .assert $ == $6DB2

catch_hazard_held:
    call catch_hazard_maker_check
    ret z
    call func_2b8a
    jp func_3eba
    .assert $ == $6DBC

catch_hazard_thrown:
    call catch_hazard_hit_maker
    jp c, func_3eba
    ld h, d
    ld l, secondary_object + obj_z
    ld a, [hl]
    and a
    ret nz
    ld l, secondary_object + obj_sub_state
    ld [hl], 3
    ret
    .assert $ == $6DCD

; No scripted record free: the next frame tries again.
catch_hazard_landed:
    ld b, $09
    call func_24af
    ret nz
    jp func_3eba
    .assert $ == $6DD6

; The counter stands still while the object is carried.
catch_hazard_active:
    call catch_hazard_maker_check
    jp nz, func_3eba
    call func_10_40a7
    jr nz, .running
    ld l, secondary_object + obj_state
    inc [hl]
    ld a, 2
    jp func_28cf
.running:
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and a
    jr z, catch_hazard_vanishing.step
    call func_2b75
    jp func_22c9

catch_hazard_vanishing:
    ld h, d
    ld l, secondary_object + obj_anim_param
    ld a, [hl]
    inc a
    jp z, func_3eba
.step:
    call func_28bf
    ; The radius follows the animation's parameter, 0xFF aside.
    ld h, d
    ld l, secondary_object + obj_anim_param
    ld a, [hl]
    inc a
    ret z
    ld hl, catch_hazard_radius_table - 1
    rst $10
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_radius_y
    jr catch_hazard_radius_tail
    .assert $ == $6E10

catch_hazard_radius_table:
    .db 2, 4, 6

; The next hazard of the chain from this landing point, in the first free
; record; none free or the fourth lying: the chain ends here.
chain_hazard_successor:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    cp 3
    ret nc
    inc a
    ld b, a
    call func_3ea7
    ret nz
    ld [hl], $3D
    inc l
    ld [hl], b
    ld e, secondary_object + obj_angle
    ld a, [de]
    ld l, secondary_object + obj_angle
    ld [hl], a
    call func_21fd          ; leaves L at the new record's speed
    .assert $ == $6E2C
func_10_6e2c:
    ld [hl], $3C
    ld l, secondary_object + obj_speed_z
    ld [hl], $C0
    inc l
    ld [hl], $FF
    ret
    .assert $ == $6E36

; Carry when the thrown object lands a hit on its maker. The maker's
; fields lie at a hittable record's offsets.
    .org $6E37
catch_hazard_hit_maker:
    xor a
    call func_211e
    call func_1d18          ; keeps H
    ret nc
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    and a
    ret nz
    ld l, hittable_object + obj_invincible_counter
    ld a, [hl]
    and a
    ret nz
    call catch_hazard_hurt_maker
    ld a, $63
    call func_0c74
    ld a, $83
    call func_0c74
    scf
    ret
    .assert $ <= $6E6A

    .org $6E6A
catch_hazard_radius_tail:
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $6E6D

; Z while the linked record is still the maker (id 0x77); otherwise the
; fading effect (scripted id 0x05) here, if a record is free, and NZ.
    .org $6E70
catch_hazard_maker_check:
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $77
    ret z
    call func_24ad
    inc a                   ; NZ whether or not it was made
    ret
    .assert $ == $6E7E

; The hit's writes, HL at the maker's invincible_counter, placed in free
; room. The maker may have gone and its page been taken since the throw:
; only a record that is still the maker (id 0x77) is written. Health stops
; at 0, and only a borrow takes it out of the collision pass.
    .org $7D90
catch_hazard_hurt_maker:
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $77
    ret nz
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $3C
    ld l, hittable_object + obj_local_32
    ld [hl], $1E
    ld l, hittable_object + obj_health
    ld a, [hl]
    sub 6
    jr nc, .health
    xor a
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_health
.health:
    ld [hl], a
    ret
    .assert $ <= $7DB0

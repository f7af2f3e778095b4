; Id 0x36, and its second form id 0x3B. The fleer stands and hops about,
; can be carried and thrown, runs away for good once touched, counts its
; hits and from the sixteenth on shoots at shrinking intervals; a capture
; turns it into id 0x3B (sixteen hits or more) or 0x33. Id 0x3B shakes the
; screen, flees when hit and chases the character from its eighth hit on.
    .include "shared_names.inc"
    .bank $0D

    .org $4DC3
func_0d_4dc3:
    jr z, .run
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    cp $9A
    jp z, func_0d_4fbb
    cp $9E
    jp nz, func_0d_4f96
.run:
    call func_0d_4f68
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4DDA
    .dw fleer_start, func_0d_4e64, func_0d_4dfc, func_0d_4e64
    .dw func_0d_4e64, launched_state, func_0d_4e64, func_0d_4e64
    .dw func_0d_4e65, func_0d_4e83, fleer_flee, fleer_captured
    .assert $ == $4DF2
fleer_start:
    ld a, $14
    call start_visible
    ld l, hittable_object + obj_local_3f
    set 5, [hl]             ; a touch of the pulling record captures
    ret
    .assert $ == $4DFC

; Carried; E is the state's offset, one below sub_state.
func_0d_4dfc:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $4DFF
    .dw carried_picked_up, carried_held, carried_thrown, carried_released
    .assert $ == $4E07
carried_picked_up:
    call step_sub_state
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_local_32
    xor a
    ld [hl], a
    ld [carried_object], a
    ld a, [first_character_record + obj_direction]
    srl a
    xor 1
    ld l, hittable_object + obj_direction
    ld [hl], a
    call func_2772
    ld a, $A0
    call func_0c74
    jp func_1dfa
    .assert $ == $4E2A
carried_held:
    call func_0d_4fe6
    ld a, [first_character_record + obj_direction]
    srl a
    xor 1
    ld h, d
    ld l, hittable_object + obj_direction
    cp [hl]
    jr z, carried_thrown
    ld [hl], a
    jp func_2772
    .assert $ == $4E3E
; Out of the room: gone, enemy_count untouched.
carried_thrown:
    ld e, hittable_object + obj_y
    ld a, [de]
    rlca
    jp c, func_2e28
    ld e, hittable_object + obj_x
    ld a, [de]
    cp $A0
    jp nc, func_2e28
    jp func_275f
    .assert $ == $4E50
carried_released:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $28
    jp func_1e03
    .assert $ <= $4E64

    .org $4E64
func_0d_4e64:
    ret

; One draw a frame; a hop run one time in 64.
func_0d_4e65:
    call func_2b75
    ld e, $3F
    ld bc, $031F
    call random_masked
    ld a, e
    and a
    ret nz
    call step_state         ; 9
    inc l
    inc l
    xor a
    ld [hl+], a             ; counter
    ld a, b
    add a, 2
    ld [hl+], a             ; counter2: ground frames
    inc l
    ld [hl], c              ; angle
    jp func_0d_4f44
    .assert $ == $4E83

; Hops of 16 frames over the height table; the ground frame that finds
; counter2 at 0 ends the run.
func_0d_4e83:
    call func_2b75
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    inc [hl]
    and $0F
    ld hl, hop_height_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    and a
    jr nz, .air
    call count_down2
    and a
    jr nz, .air
    ld l, hittable_object + obj_state
    dec [hl]
.air:
    call bounce_set1
    call nz, func_0d_4f44
    jp chaser_chase.move
    .assert $ <= $4EAC

    .org $4EAC
fleer_flee:
    call func_2b75
    call angle_away
    call func_0d_4f44
    jp func_0d_4f24
    .assert $ <= $4EBA

    .org $4EBA
; Behind the capture effect until it signals; then the new id in place.
fleer_captured:
    ld a, obj_anim_param
    call func_211e
    bit 7, [hl]
    ret z
    ld c, 0
    ld e, hittable_object + obj_local_31
    ld a, [de]
    .assert $ == $4EC7
func_0d_4ec7:
    ld b, a
    jp func_216e
    .assert $ == $4ECB

; Id 0x3B: touches of type 4 or more are counted, reset the health and
; make it flee; frozen frames do nothing at all.
func_0d_4ecb:
    jr z, .run
    cp 2
    ret z
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    and $7F
    cp 4
    jr c, .run
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld l, hittable_object + obj_health
    ld [hl], $40
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0A
    jr nc, .run
    ld [hl], $0A
    ld l, hittable_object + obj_z
    ld [hl], 0
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4EF2
    .dw chaser_start, func_0d_4e64, func_0d_4dfc, func_0d_4e64
    .dw func_0d_4e64, func_0d_4e64, func_0d_4e64, func_0d_4e64
    .dw func_0d_4e65, func_0d_4e83, chaser_flee, chaser_chase
    .assert $ == $4F0A
chaser_start:
    ld a, $1E
    call start_behaviour
    ld a, $30
    call func_24a7
    jp func_1dfa
    .assert $ == $4F17

; From the eighth counted hit on, the chase.
chaser_flee:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    cp 8
    jr nc, chaser_to_chase
    call angle_away
    call func_0d_4f44
    .assert $ == $4F24
func_0d_4f24:
    call walk_move
    jp func_275f
chaser_to_chase:
    call step_state
    ld a, $8D
    jp func_0c74
    .assert $ <= $4F35

    .org $4F35
; Turning a step a frame toward the character, through walls.
chaser_chase:
    call func_1e52
    call func_1f92
    call func_0d_4f44
.move:
    call func_1fdb
    jp func_275f
    .assert $ == $4F44

; Facing 1 for angles 1-15, 0 for 17-31; straight up or down keeps it.
func_0d_4f44:
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl]
    and $0F
    ret z
    ld a, [hl]
    cp $10
    sbc a, a
    and 1
    dec l                   ; direction
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $4F58

hop_height_table:
    .db $00, $FF, $FF, $FE, $FE, $FE, $FD, $FD, $FD, $FD, $FE, $FE, $FE, $FF, $FF, $00
    .assert $ == $4F68

; From the sixteenth hit on, a shot each interval; the interval is reloaded
; also when no secondary record was free.
func_0d_4f68:
    ld h, d
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    and a
    jr z, .due
    dec [hl]
    ret nz
.due:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp $10
    ret c
    sub $10
    and $1E
    rrca
    push af
    ld b, $22
    call new_linked_secondary
    pop af
    ld hl, emission_interval_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_local_33
    ld [de], a
    ret
    .assert $ <= $4F8D

    .org $4F8D
emission_interval_table:
    .db $1E, $1A, $18, $16, $14, $12, $10, $0E, $0C
    .assert $ == $4F96

; Any other status: the health back, fleeing for good, and a registered
; hit counted up to 0x20 with its sound.
func_0d_4f96:
    ld h, d
    ld l, hittable_object + obj_health
    ld [hl], $40
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0A
    jr z, .fleeing
    ld [hl], $0A
    ld l, hittable_object + obj_speed
    ld [hl], $28
    dec l
    ld [hl], 0              ; z
.fleeing:
    ld l, hittable_object + obj_collision_result
    bit 7, [hl]
    ret z
    ld l, hittable_object + obj_local_30
    bit 5, [hl]
    jr nz, func_0d_4fe6.sound
    inc [hl]
    jr func_0d_4fe6.sound
    .assert $ <= $4FBB

    .org $4FBB
; Hidden behind the capture effect; no free scripted record drops it.
func_0d_4fbb:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp $10
    ld a, $33
    jr c, .few
    ld a, $3B
.few:
    ld l, hittable_object + obj_local_31
    ld [hl], a
    ld bc, $0502
    call func_24b1
    ret nz
    ld e, hittable_object + obj_related_object
    ld a, scripted_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld e, hittable_object + obj_state
    ld a, $0B
    ld [de], a
    jp func_1e39
    .assert $ <= $4FE6

    .org $4FE6
; Sound 0xA0 once every 32 carried frames, held while invincible.
func_0d_4fe6:
    ld h, d
    ld l, hittable_object + obj_invincible_counter
    ld a, [hl]
    and a
    ret nz
    ld l, hittable_object + obj_local_32
    dec [hl]
    ld a, [hl]
    and $1F
    ret nz
.sound:
    ld a, $A0
    jp func_0c74
    .assert $ == $4FF8

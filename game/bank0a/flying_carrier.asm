; Id 0x8C, the flying carrier: picked up by the controlled character it
; lifts it, carries it to its perch and along a course while the player
; flaps with A or B; a low finish lets go after a pause, and in sub_id 0
; the character drops into the screen below through a relay record
; (sub_id 0x80). The rider is always the record at 0xD000.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record

    .org $4C6A
func_0a_4c6a:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    bit 7, a
    jp nz, func_0a_4ef7     ; the drop relay
    ld a, [player_defeated]
    and a
    jp nz, func_25b8        ; only the animation
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4C7D
    .dw .setup, carrier_perched
    .db low(carrier_boarding)
.table_2_high:
    .db high(carrier_boarding)
    .dw flying_carrier_flight, func_0a_4df7, func_0a_4e45, carrier_pause
    .assert .table_2_high == $4C82
.setup:
    call func_239b          ; state 1
    ld a, 2
    call func_248d          ; HL at radius_x
    call func_0a_4f21       ; C = sub_id
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld e, scripted_object + obj_local_30
    ld [de], a              ; the perch
    ld l, scripted_object + obj_x
    ld a, [hl]
    inc e
    ld [de], a
    ld a, c
    ld hl, carrier_courses
    rst $18
    ld a, [hl+]
    inc e
    ld [de], a              ; the ceiling
    ld a, [hl]
    ld e, scripted_object + obj_local_35
    ld [de], a              ; where the course ends
    call func_15e9
    jp func_1e03            ; draw_flags 0xC2
    .assert $ == $4CB3

; Ceiling and end x by sub_id.
carrier_courses:
    .db $18
.row_0_end:
    .db $68, $08, $48
    .assert .row_0_end == $4CB4

; Hops on its perch for ever, to be picked up.
carrier_perched:
    call func_25b8
    call func_2b75
    ld c, $10
    call func_1f04
    ret nz
    ld bc, $FF00
    jp func_2358
    .assert $ == $4CC9

; The pick-up put it here with sub_state 0.
carrier_boarding:
    call func_25b8
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $4CD0
    .dw .held, .lift, .to_perch, func_0a_4e23, carrier_course
.held:
    ld a, 1
    ld [de], a
    ld [screen_exit_lock], a
    ld [cutscene_active], a
    ld a, 8
    ld [carried_object], a
    ret
    .assert $ == $4CE9

; Once held: up to 8 pixels above the ground, a pixel a frame.
.lift:
    ld a, [player_airborne]
    and a
    ret nz
    ld a, [carry_state]
    and 7
    cp 3
    ret nz
    ld a, 1
    ld [rider + obj_direction], a
    ld [freeze_flags], a
    ld hl, rider + obj_z
    dec [hl]
    ld a, [hl]
    cp $F8
    ret nz
    ld e, scripted_object + obj_sub_state
    ld a, 2
    ld [de], a
    ret
    .assert $ == $4D0C

.to_perch:
    ld h, d
    ld l, scripted_object + obj_local_30
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    push de
    ld de, rider + obj_y
    call func_1e67          ; the rider toward the perch
    pop de
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_0a_4e99
    ld e, scripted_object + obj_local_30
    ld a, [de]
    cp b
    ret nz
    inc e
    ld a, [de]
    cp c
    ret nz
    ld h, d
    ld l, scripted_object + obj_enabled
    res 1, [hl]
    ld l, scripted_object + obj_sub_state
    ld [hl], 4
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ld hl, carrier_angles
    rst $10
    .inside $4D40
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld [de], a
    xor a
    ld [screen_exit_lock], a
    ret
    .assert $ == $4D42

; The course angle by sub_id.
carrier_angles:
    .db $08, $01
    .assert $ == $4D44

; Sub_id 0 first runs to x 0x30 and moves the ground line to y 0x68.
carrier_course:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp nz, func_239b        ; the flight next frame
    call func_0a_4e99
    ld a, c
    cp $30
    ret c
    ld hl, rider + obj_y
    ld a, [hl]
    sub $68
    ld [hl], $68
    ld l, low(rider + obj_z)
    add a, [hl]
    ld [hl], a              ; drawn where it was
    ld l, low(rider + obj_draw_flags)
    res 6, [hl]
    ld h, d
    ld l, scripted_object + obj_draw_flags
    res 6, [hl]
    jp func_239b            ; state 3
    .assert $ <= $4D6F

    .org $4D6F
; Sinking and flapping up to the course's end; the height there decides.
flying_carrier_flight:
    call func_25b8
    call func_0a_4e99
    ld hl, rider + obj_y
    ld a, [hl]
    cp $58
    jr nc, .ground_set
    inc [hl]
.ground_set:
    ld e, scripted_object + obj_local_35
    ld a, [de]
    cp c
    jr c, .finish
    call func_0a_4eb7
    ld a, [player_input_pressed]
    and 3
    ret z
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld bc, $FF50
    jr z, .flap
    ld bc, $FF30
.flap:
    call func_2358
    ld a, $A0
    call func_0c74
    jp func_25b8
.finish:
    call func_0a_4eef
    ld e, scripted_object + obj_local_32
    ld a, [de]
    add a, 8
    cp b
    jr c, .low
    ld e, scripted_object + obj_angle
    ld a, 8
    ld [de], a
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    ret
.low:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .to_pause
    ld a, [room_edge_limits + 3]
    ld b, a
    ld hl, rider + obj_y
    ld a, [hl]
    sub b
    ld [hl], b
    ld l, low(rider + obj_z)
    add a, [hl]
    ld [hl], a
    call func_3ac6
    jr nz, .to_pause        ; no record free: no relay
    ld [hl], $8C
    inc l
    ld [hl], $80
    ld l, scripted_object + obj_enabled
    ld [hl], 3              ; kept through the room change
.to_pause:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 6
    ld l, scripted_object + obj_counter
    ld [hl], 60
    ret
    .assert $ <= $4DE8

    .org $4DE8
carrier_pause:
    call func_25b8
    call func_25b8
    call func_2387
    ret nz
    jp func_0a_4e23
    .assert $ <= $4DF7

    .org $4DF7
; The glide after a high finish; the shadow re-based on every 16th x.
func_0a_4df7:
    call func_25b8
    call func_0a_4e99
    ld e, scripted_object + obj_local_35
    ld a, [de]
    add a, $20
    cp c
    jr z, func_0a_4e23
    ld a, c
    and $0F
    ret nz
    call func_0a_4eef
    ld hl, rider + obj_y
    ld a, b
    add a, 8
    ld [hl], a
    ld l, low(rider + obj_z)
    ld [hl], $F8
    ld l, low(rider + obj_draw_flags)
    set 6, [hl]
    ld h, d
    ld l, scripted_object + obj_draw_flags
    res 6, [hl]
    ret
    .assert $ <= $4E23

    .org $4E23
; Let go: the game free again, back to the perch.
func_0a_4e23:
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    dec a
    ld [rider + obj_angle], a
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 5
    ld l, scripted_object + obj_local_33
    ld [hl], 8
    inc l
    ld [hl], 0
    xor a
    call func_25cb          ; animation 0
    jp func_2b8a
    .assert $ <= $4E45

    .org $4E45
; Bobbing home; only an exact arrival counts.
func_0a_4e45:
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_local_33
    dec [hl]
    jr nz, .bob
    ld [hl], 8
    inc l
    ld a, [hl]
    xor 1
    ld [hl], a
    jr .home
.bob:
    bit 0, [hl]
    jr nz, .home
    inc l
    ld a, [hl]
    ld l, scripted_object + obj_z
    and a
    jr nz, .down
    dec [hl]
    jr .home
.down:
    inc [hl]
.home:
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld b, a
    inc e
    ld a, [de]
    ld c, a
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_local_30
    ld a, [hl+]
    ld l, scripted_object + obj_y
    cp [hl]
    ret nz
    ld l, scripted_object + obj_local_31
    ld a, [hl]
    ld l, scripted_object + obj_x
    cp [hl]
    ret nz
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld l, scripted_object + obj_draw_flags
    set 6, [hl]
    ld l, scripted_object + obj_speed
    ld [hl], $0F
    ld a, 1
    jp func_25cb
    .assert $ <= $4E99

    .org $4E99
; The record carries the rider: y and x through the record's own motion,
; B and C = the rider's new y and x.
func_0a_4e99:
    ld a, [rider + obj_y]
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [rider + obj_x]
    ld e, scripted_object + obj_x
    ld [de], a
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    ld [rider + obj_y], a
    ld b, a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld [rider + obj_x], a
    ld c, a
    ret
    .assert $ == $4EB7

; The rider's height falls by the record's own gravity, held at the
; ceiling, and never nearer than 8 pixels to its ground line.
func_0a_4eb7:
    ld hl, rider + obj_z_fraction
    ld a, [hl+]
    ld e, scripted_object + obj_z_fraction
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld c, $20
    call func_1f04
    ld hl, rider + obj_z_fraction
    ld e, scripted_object + obj_z_fraction
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    call func_0a_4eef
    ld e, scripted_object + obj_local_32
    ld a, [de]
    cp b
    jr c, .below_ceiling
    sub b
    ld hl, rider + obj_z
    add a, [hl]
    ld [hl], a
    ret
.below_ceiling:
    ld hl, rider + obj_z
    ld a, [hl]
    cp $F8
    ret c
    ld [hl], $F8
    ld bc, 0
    jp func_2358
    .assert $ == $4EEF

; B = A = the rider's drawn y (y + z); the rest in the free room.
func_0a_4eef:
    ld a, [rider + obj_z]
    .inside $4EF0
    ld b, a
    jp carrier_drawn_y
    .assert $ <= $4EF7

    .org $4EF7
; The relay: in the upper screens it drops the landed rider over the
; bottom edge; below, once the transition is over, the rider falls in
; from above and the relay goes.
func_0a_4ef7:
    ld hl, rider + obj_z
    ld a, [room_index]
    and $F0
    jr nz, .below
    ld a, [hl]
    and a
    ret nz
    ld l, low(rider + obj_y)
    inc [hl]
    ld a, $80
    ld [player_airborne], a
    ld a, $82               ; start a transition down at once
    ld [transition_direction], a
    ret
.below:
    ld a, [screen_transition]
    and $0E
    ret nz
    ld [hl], $E8
    ld l, low(rider + obj_y)
    ld [hl], $28
    jp func_3ad9
    .assert $ == $4F21

; Speed 0x0F; C = sub_id (in the free room).
func_0a_4f21:
    ld e, scripted_object + obj_speed
    ld a, $0F
    ld [de], a
    jp carrier_sub_id
    .assert $ == $4F29

    .org $7F28
; Tails of the carrier that do not fit their room.
carrier_drawn_y:
    ld a, [rider + obj_y]
    add a, b
    ld b, a
    ret
carrier_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld c, a
    ret
    .assert $ <= $7F80

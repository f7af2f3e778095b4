; Id 0x5F, the companion of an id-0x54 leader: it copies the leader's attack
; pattern every frame and places itself by the leader's facing; a hit of type
; 0x0A or 0x0B while it rests stuns both. Gone as soon as its leader is.
    .include "shared_names.inc"
    .bank $0D

    .org $7671
; The runner's statuses only matter as the moment to look at the last
; collision type; the companion is never knocked back, frozen or defeated.
func_0d_7671:
    jr z, .leader
    call func_0d_7986
    ld e, hittable_object + obj_collision_reaction_row
    ld a, [de]
    cp $40
    jr nz, .leader
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    and $7E                 ; types 0x0A and 0x0B, the new-hit bit aside
    cp $0A
    jr nz, .leader
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 2
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_counter2
    ld [hl], $1E
    ld l, hittable_object + obj_z_fraction
    ld [hl], 0
    inc l
    ld [hl], 0
    ld a, obj_invincible_counter
    call leader_companion_stun_link
    ld [hl], $F8
    ld l, hittable_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
.leader:
    call func_0d_785c
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $76AD
    .dw leader_companion_start, leader_companion_follow
    .dw leader_companion_stunned, leader_companion_held
    .assert $ == $76B5

leader_companion_start:
    ld a, 1
    ld [de], a
    .assert $ == $76B8
; The mode routines find the leader's page in B and the step in [DE].
leader_companion_follow:
    call func_0d_786d
    ld b, h
    ld a, [hl]
    ld e, hittable_object + obj_sub_state
    rst $00
    .assert $ == $76C0
    .dw leader_companion_attach, leader_companion_attach, leader_companion_pulse
    .dw leader_companion_thrust, leader_companion_leap, leader_companion_grab
    .assert $ == $76CC

; Stunned by a hit: the leader is held frozen with it until the timer ends.
leader_companion_stunned:
    call count_down2
    jr z, .over
    ld a, obj_freeze_counter
    call func_211e
    ld [hl], 2
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $3B
    jp func_0d_796d
.over:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 1
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, obj_collision_reaction_row
    call func_211e
    ld [hl], $56
    jp func_0d_796d
    .assert $ <= $76FA

    .org $76FA
leader_companion_attach:
    ld h, b
    jp func_0d_7883
    .assert $ == $76FE

; Thrust out in front of the leader, 8 and 5 pixels by turns.
leader_companion_pulse:
    ld a, [de]
    and a
    jr nz, .pulse
    ld a, 1
    ld [de], a
    ld e, hittable_object + obj_collision_reaction_row
    ld a, $57
    ld [de], a
.pulse:
    ld h, b
    call func_0d_7883
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, a
    add a, a
    ld c, a
    ld a, [frame_tick]
    and 4
    rrca
    add a, c
    ld hl, leader_companion_pulse_offsets
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $772B

; (y, x) by facing, the far row first.
leader_companion_pulse_offsets:
    .db -8, 0, -5, 0
    .db 0, 8, 0, 5
    .db 8, 0, 5, 0
    .db 0, -8, 0, -5
    .assert $ == $773B

; The thrust: back, hold, out fast, hold, return. Each step that ends sets
; up the next and dispatches again, so the next one runs in the same frame.
leader_companion_thrust:
    ld a, [de]
    rst $00
    .assert $ == $773D
    .dw leader_companion_thrust_start, leader_companion_thrust_back
    .dw leader_companion_thrust_hold, leader_companion_thrust_out
    .dw leader_companion_thrust_wait, leader_companion_thrust_return

leader_companion_thrust_start:
    ld h, d
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $04
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    ld l, hittable_object + obj_counter2
    ld [hl], $1E
    call leader_companion_attach
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, a
    add a, a
    add a, a
    xor $10                 ; away from the leader's front
    ld e, hittable_object + obj_angle
    ld [de], a
    call func_0d_78ce
    jr leader_companion_thrust_next

leader_companion_thrust_back:
    call count_down2
    jp nz, func_0d_78bc
    ld [hl], 4
    jr leader_companion_thrust_next

leader_companion_thrust_hold:
    call count_down2
    jp nz, func_0d_78ab
    ld a, $0A
    ld c, $78
    jr leader_companion_thrust_turn

leader_companion_thrust_out:
    call count_down2
    jp nz, func_0d_78bc
    ld [hl], $14
    jr leader_companion_thrust_next

leader_companion_thrust_wait:
    call count_down2
    jp nz, func_0d_78ab
    ld a, $14
    ld c, $28
; HL = counter2: the timer A, speed C and the other way.
leader_companion_thrust_turn:
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], c
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
leader_companion_thrust_next:
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld e, l
    jr leader_companion_thrust

leader_companion_thrust_return:
    call count_down2
    jp nz, func_0d_78bc
    jp leader_companion_attach
    .assert $ <= $77AE

    .org $77AE
; The leap: out along the leader's path, rising, and back.
leader_companion_leap:
    ld a, [de]
    rst $00
    .assert $ == $77B0
    .dw leader_companion_leap_start, leader_companion_leap_wait
    .dw leader_companion_leap_out, leader_companion_leap_back

leader_companion_leap_start:
    ld h, d
    ld l, e
    ld [hl], 1
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $57
leader_companion_leap_wait:
    call leader_companion_attach
    ld l, hittable_object + obj_sub_state
    ld a, [hl]
    cp 2
    ret c                   ; the leader has not taken off
    ld l, hittable_object + obj_angle
    ld a, [hl]
    ld e, hittable_object + obj_angle
    ld [de], a
    call func_0d_78ce
    ld h, d
    ld l, hittable_object + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FF
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $58
    ld l, hittable_object + obj_counter2
    ld [hl], $0A
    ld l, hittable_object + obj_speed
    ld [hl], $50
    ld l, hittable_object + obj_sub_state
    ld [hl], 2
; The frame the timer ends already goes back, still on the arc.
leader_companion_leap_out:
    call count_down2
    jr nz, .move
    ld [hl], 8
    ld l, hittable_object + obj_speed
    ld [hl], $64
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ld l, hittable_object + obj_sub_state
    inc [hl]
.move:
    call func_0d_78bc
    jp func_0d_78e1

leader_companion_leap_back:
    call count_down2
    jp nz, func_0d_78bc
    jp leader_companion_attach
    .assert $ <= $780F

    .org $780F
; The jump grab: circling the leader, untouchable until it jumps.
leader_companion_grab:
    ld a, [de]
    rst $00
    .assert $ == $7811
    .dw leader_companion_grab_start, leader_companion_grab_wait, leader_companion_grab_jump

leader_companion_grab_start:
    ld h, d
    ld l, e
    ld [hl], 1
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $58
leader_companion_grab_wait:
    ld a, obj_sub_state
    call func_211e
    ld a, [hl]
    cp 2
    jp c, func_0d_78f8
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $1E
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_sub_state
    ld [hl], 2
    ld l, hittable_object + obj_speed_z
    ld [hl], $C0
    inc l
    ld [hl], $FB
; The timer runs down unheeded.
leader_companion_grab_jump:
    call count_down2
    call func_0d_7915
    call func_0d_78f8
    ld c, $34
    jp func_1f04

; The leader is stunned: blink with it.
leader_companion_held:
    ld a, obj_invincible_counter
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_invincible_counter
    ld [de], a
    jp func_0d_796d
    .assert $ <= $785C

    .org $785C
; A leader whose record holds another id is gone: so is the companion, and
; its frame ends there.
func_0d_785c:
    ld e, hittable_object + obj_state
    ld a, [de]
    and a
    ret z
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $54
    ret z
    jp leader_companion_gone
    .assert $ == $786D

; A new pattern of the leader restarts the companion's steps at rest.
; HL = the leader's local_31 either way.
func_0d_786d:
    ld a, obj_local_31
    call func_211e
    ld e, hittable_object + obj_local_31
    ld a, [de]
    cp [hl]
    ret z
    ld a, [hl]
    ld [de], a
    ld e, hittable_object + obj_collision_reaction_row
    ld a, $40
    ld [de], a
    ld e, hittable_object + obj_sub_state
    xor a
    ld [de], a
    ret
    .assert $ == $7883

; Beside the leader on page H, on the side it faces. H is kept.
func_0d_7883:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, a
; A = the byte offset of the row.
.offset:
    push hl
    ld hl, leader_companion_attach_offsets
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    pop hl
    call func_2232
    jr func_0d_7898
    .assert $ <= $7898

    .org $7898
; Drawn over the leader while it faces up or right. H = the leader's page.
func_0d_7898:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    jr func_0d_78f8.priority
    .assert $ <= $78A3

    .org $78A3
; (y, x) by facing: up, right, down, left.
leader_companion_attach_offsets:
    .db -5, -4
    .db 1, 6
    .db 4, 4
    .db 1, -4
    .assert $ == $78AB

; At the kept offset from the leader; H = D.
func_0d_78ab:
    ld l, hittable_object + obj_local_32
    ld b, [hl]
    inc l
    ld c, [hl]
    ld l, hittable_object + obj_related_object + 1
    ld h, [hl]
    call func_2232
    call func_0d_7898
    jr func_0d_78ce
    .assert $ <= $78BC

    .org $78BC
; The offset itself moves by angle and speed; H = D.
func_0d_78bc:
    call func_0d_78ab
    call func_1fdb
    ld h, d
    ld l, hittable_object + obj_related_object + 1
    ld h, [hl]
    jr func_0d_78ce
    .assert $ <= $78CE

    .org $78CE
; The offset from the leader on page H.
func_0d_78ce:
    ld l, hittable_object + obj_y
    ld e, hittable_object + obj_y
    ld a, [de]
    sub [hl]
    ld e, hittable_object + obj_local_32
    ld [de], a
    ld l, hittable_object + obj_x
    ld e, hittable_object + obj_x
    ld a, [de]
    sub [hl]
    ld e, hittable_object + obj_local_33
    ld [de], a
    ret
    .assert $ == $78E1

; Height minus speed_z, which grows by half a pixel a frame.
func_0d_78e1:
    ld h, d
    ld l, hittable_object + obj_speed_z
    ld e, hittable_object + obj_z_fraction
    ld a, [de]
    sub [hl]
    ld [de], a
    inc e
    inc l
    ld a, [de]
    sbc a, [hl]
    ld [de], a
    dec l
    ld a, [hl]
    add a, $80
    ld [hl+], a
    jr nc, .kept
    inc [hl]
.kept:
    ret
    .assert $ <= $78F8

    .org $78F8
; Round the leader as its jump animation turns it: anim_param is the byte
; offset of the attach row.
func_0d_78f8:
    ld a, obj_anim_param
    call func_211e
    ld a, [hl]
    push af
    call func_0d_7883.offset
    pop af
; A below 2: drawn over the leader.
.priority:
    cp 2
    ld a, $81
    adc a, 0
    ld e, hittable_object + obj_draw_flags
    ld [de], a
    ret
    .assert $ <= $7915

    .org $7915
; A touch of the controlled character lifts it beside the companion; the
; throw comes 8 frames after the last touch.
func_0d_7915:
    call func_0d_795c
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
    ld h, d
    ld l, hittable_object + obj_local_34
    ld [hl], 8
    ld hl, first_character_record + obj_z
    ld a, [hl]
    sub 8
    ld [hl], a
    xor a
    ld [first_character_record + obj_invincible_counter], a
    ld [first_character_record + obj_knockback_counter], a
    ld a, obj_angle
    call func_211e
    ld a, [hl]
    ld [first_character_record + obj_knockback_angle], a
    add a, 4
    and $18
    rrca
    rrca
    ld hl, leader_companion_grab_offsets
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [first_character_record + obj_y], a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [first_character_record + obj_x], a
    ret
    .assert $ == $7954

; (y, x) by the straight direction nearest the leader's angle.
leader_companion_grab_offsets:
    .db -4, 0
    .db 0, 4
    .db 4, 0
    .db 0, -4
    .assert $ == $795C

; The pending throw along the knock-back angle the grab stored.
func_0d_795c:
    ld h, d
    ld l, hittable_object + obj_local_34
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret nz
    ld a, $14
    ld [first_character_record + obj_invincible_counter], a
    ld [first_character_record + obj_knockback_counter], a
    ret
    .assert $ == $796D

; Above the fallen leader, to the side of its facing.
func_0d_796d:
    ld a, obj_local_30
    call func_211e
    ld a, [hl]
    push hl
    ld hl, leader_companion_stun_offsets
    rst $10
    ld c, [hl]
    pop hl
    ld b, -8
    call func_2232
    jp func_0d_7898
    .assert $ == $7982

leader_companion_stun_offsets:
    .db -5, -4, 5, 4
    .assert $ == $7986

func_0d_7986:
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    bit 7, a
    ret z
    xor a
    ld [de], a
    ret
    .assert $ == $798F

; The deletion returns past the handler's frame, to the runner: nothing is
; written into the freed record.
    .org $7DA8
leader_companion_gone:
    add sp, 2               ; the caller's return dropped
    jp func_2e28
    .assert $ <= $7DB0

; HL = field A of the leader, as func_211e gives it, for the stun's writes.
; A stored type can start the stun after the leader is gone: a slot without
; id 0x54 takes none of them, and the leader check that follows ends the
; companion.
    .org $7E50
leader_companion_stun_link:
    call func_211e
    ld c, l
    ld l, hittable_object + obj_id
    ld a, [hl]
    ld l, c
    cp $54
    ret z
    add sp, 2               ; the writes into the leader's slot dropped
    jp func_0d_7671.leader
    .assert $ <= $7E60

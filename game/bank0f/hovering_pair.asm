; Id 0x03: a pair of small fliers hovering above the ground. The placed
; record makes its partner and leaves the lower page to the leader
; (sub_id 0), which takes the pair's decisions. Without param bit 7 the pair
; flies in, talks and asks for a scene that brings it back with bit 7 set;
; with it the pair flies waypoint paths and throws at the controlled
; character, is worn down only by its own shots struck back, and after the
; third such hit rises off the screen, spirals down into the middle of the
; room and turns into a record of id 0x01.
    .include "shared_names.inc"
    .bank $0F

    .org $4A65
func_0f_4a65:
    jr z, .normal
    cp 3
    ret c                   ; frozen
    call z, hovering_pair_defeat_check
.normal:
    call func_0f_4e54
    call func_0f_4e7b
    call func_0f_4aa2
    ld e, hittable_object + obj_local_32
    ld a, [de]
    rla
    ret nc
    jp func_229b

; Health 0 only counts once a returned shot has marked this record.
hovering_pair_defeat_check:
    ld h, d
    ld l, hittable_object + obj_local_32
    bit 6, [hl]
    ret z
    ld a, $F0
    call func_0c74
    ld h, d
    ld c, $0D
    call hovering_pair_defeat_record
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld c, $0F
hovering_pair_defeat_record:
    ld l, hittable_object + obj_health
    ld [hl], $7F
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], c
    ret
    .assert $ <= $4AA2

    .org $4AA2
func_0f_4aa2:
    call func_0f_4426       ; B = sub_id, A = state
    jr nc, hovering_pair_by_sub_id
    ld e, hittable_object + obj_state
    rst $00
    .assert $ == $4AAA
    .dw hovering_pair_state0, hovering_pair_pairing, hovering_pair_idle, hovering_pair_idle
    .dw hovering_pair_idle, hovering_pair_idle, hovering_pair_idle, hovering_pair_idle
    .assert $ == $4ABA
hovering_pair_by_sub_id:
    dec b
    jp z, hovering_pair_partner_states
    jr hovering_pair_leader_states
    .assert $ <= $4AC1

    .org $4AC1
hovering_pair_state0:
    ld hl, object_gfx_request_hittable_id
    ld [hl], 3
    ld l, low(object_gfx_load_request)
    ld [hl], 1
    ld e, hittable_object + obj_param
    ld a, [de]
    rrca
    ld a, $28
    jp c, func_0f_4e10
    ld a, 1
    ld e, hittable_object + obj_state
    ld [de], a
    ld l, low(freeze_flags)
    ld [hl], a
    ld l, low(cutscene_active)
    ld [hl], a
    dec a
    ld [$D000 + obj_direction], a
    .assert $ == $4AE2
; The partner is made; whoever lies on the lower page leads.
hovering_pair_pairing:
    ld b, 3
    call func_0f_436d
    ret nz
    ld e, hittable_object + obj_param
    ld a, [de]
    inc a
    inc l
    ld [hl], a
    ld a, $80
    ld l, hittable_object + obj_related_object
    ld [hl+], a
    ld [hl], d
    ld e, hittable_object + obj_related_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    cp d
    ld a, $28
    jp nc, func_0f_4e10
    ld l, hittable_object
    ld e, l
    ld a, [de]
    ld [hl+], a
    inc l
    dec [hl]
    ld h, d
    ld [hl], 1
    inc l
    inc [hl]
    inc l
    dec [hl]
    ret
    .assert $ == $4B0F
hovering_pair_idle:
    ret
hovering_pair_leader_states:
    sub 8
    rst $00
    .assert $ == $4B13
    .dw hovering_pair_entrance_setup, hovering_pair_entrance, hovering_pair_leader_fight_start
    .dw hovering_pair_leader_fly, hovering_pair_hover, hovering_pair_reaction_start
    .dw hovering_pair_reaction, hovering_pair_wait, hovering_pair_leave
    .assert $ <= $4B26

    .org $4B26
hovering_pair_entrance_setup:
    call func_0f_4000
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    or $88
    ld [hl], a
    ld l, hittable_object + obj_counter
    ld [hl], $6A
    ld l, hittable_object + obj_y
    ld [hl], 8
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    add a, a
    add a, a
    ld hl, hovering_pair_entry_rows
    rst $10
    ld a, [hl+]
    ld e, hittable_object + obj_x
    ld [de], a
    ld a, [hl+]
    ld e, hittable_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ld a, [hl+]
    ld e, hittable_object + obj_angle
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_local_30
    ld [de], a
    ld bc, $2F04
    call hovering_pair_leader_text
    call func_042f
    ld e, hittable_object + obj_local_31
    ld [de], a
    jp func_0f_4ee0
    .assert $ <= $4B64

    .org $4B64
; By sub_id: x, palette, heading, turn per step.
hovering_pair_entry_rows:
    .db $C0, $02, $11, $01
    .db $30, $01, $0F, $FF
    .assert $ == $4B6C
hovering_pair_entrance:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw hovering_pair_fly_in, hovering_pair_loop, hovering_pair_face, hovering_pair_vanish
    .dw hovering_pair_reappear
hovering_pair_fly_in:
    call func_0f_439a
    jr nz, hovering_pair_move
    ld [hl], 8
    ld l, hittable_object + obj_counter2
    ld [hl], $12
    call func_0f_4005
    jp func_275f
hovering_pair_loop:
    call func_0f_439a
    jr z, hovering_pair_turn
hovering_pair_move:
    call func_1fdb
    jp func_275f
hovering_pair_turn:
    ld [hl], 8
    ld l, hittable_object + obj_counter2
    dec [hl]
    jr z, .done
    ld l, hittable_object + obj_angle
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    add a, [hl]
    and $1F
    ld l, hittable_object + obj_angle
    ld [hl], a
    call func_0f_4ee0
    jr hovering_pair_move
.done:
    call func_0f_4005
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    call func_0f_43bf
    call func_0f_4f05
    ld [hl], a
    jp func_2772
hovering_pair_face:
    call func_0f_439a
    jp nz, func_275f
    call func_0f_4005
    ld bc, $2F05
    jp hovering_pair_leader_text
hovering_pair_vanish:
    ld bc, $0502
    call func_24b1
    ret nz
    ld e, hittable_object + obj_related_object2
    ld a, scripted_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    call func_0f_4005
    ld l, hittable_object + obj_local_32
    res 7, [hl]
    jp func_1e39
; Back when the effect marks its step, and the scene is asked for.
hovering_pair_reappear:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    ld h, d
    ld l, hittable_object + obj_local_32
    set 7, [hl]
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld a, $18
    ld [cutscene_request], a
    jp hovering_pair_face_ahead
hovering_pair_reaction:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp nz, func_275f
    ld e, hittable_object + obj_direction
    ld a, [de]
    add a, 4
    call func_2772
    call func_0f_4000
    ld l, hittable_object + obj_z
    dec [hl]
    ld bc, $2F09
    call func_184b
    jp func_275f
; Text BC, opened by the leader only.
hovering_pair_leader_text:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret nz
    jp func_184b
hovering_pair_fade:
    ld a, [palette_fade_kind]
    and a
    ret nz
    inc a
    ld [object_gfx_load_request], a
    call func_0f_4005
    ld l, hittable_object + obj_local_32
    res 0, [hl]
    ret
    .assert $ <= $4C40

    .org $4C40
; Bit n set: the leader's n-th waypoint in the pattern starts an attack.
hovering_pair_attack_pattern:
    .db $75
    .assert $ == $4C41

hovering_pair_leader_fly:
    ld a, [frame_tick]
    and $7F
    ld a, $91
    call z, func_0c74
    call func_0f_4f3d
    ret nc
    call func_0f_4f1a
    jp z, hovering_pair_path_end
    call func_0f_4f6e
    ret nz
    ld h, d
    ld l, hittable_object + obj_local_38
    ld a, [hl]
    inc a
    and 7
    ld [hl], a
    ld hl, hovering_pair_attack_pattern
    call func_0205
    ret z
    jp func_0f_4f5b
; At a path's end, then a new path at random.
hovering_pair_hover:
    call func_0f_439a
    jp nz, func_275f
    ld l, hittable_object + obj_state
    dec [hl]
    call func_042f
    and 3
    ld e, hittable_object + obj_local_33
    ld [de], a
    inc e
    xor a
    ld [de], a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_0f_4f1a
    jp func_0f_4f1f

hovering_pair_reaction_start:
    call func_0f_4000
    ld l, hittable_object + obj_z
    ld [hl], 0
    ld l, hittable_object + obj_local_32
    res 3, [hl]
    ld l, hittable_object + obj_angle
    bit 4, [hl]
    ld a, $0A
    jr z, .start
    inc a
.start:
    jp func_2772
; Until both have climbed back and found the other ready too.
hovering_pair_wait:
    ld h, d
    call func_0f_4f88
    ld h, d
    ld l, hittable_object + obj_local_32
    bit 4, [hl]
    ret z
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    bit 4, [hl]
    jp z, hovering_pair_face_player
    call func_0f_4000
    inc l
    ld [hl], 0
    ld l, hittable_object + obj_local_32
    res 3, [hl]
    jp func_275f

hovering_pair_leave:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw hovering_pair_take_off, hovering_pair_rise, hovering_pair_gone, hovering_pair_return
    .dw hovering_pair_spiral, hovering_pair_landed, hovering_pair_fade, hovering_pair_merge
hovering_pair_take_off:
    ld h, d
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    and $FC
    ld [hl], a
    ld l, hittable_object + obj_direction
    ld [hl], 0
    ld bc, $FC20
    call func_2358
    call func_0f_4005
    ld bc, $2F0A
    jp hovering_pair_leader_text
; Up until it is drawn no lower than 16 pixels above the view.
hovering_pair_rise:
    ld c, 8
    call func_1f04
    jr z, .left
    ld e, hittable_object + obj_y
    ld a, [de]
    ld hl, camera_y
    sub [hl]
    jr nc, .seen
    ld a, [de]
.seen:
    ld b, a
    ld e, hittable_object + obj_z
    ld a, [de]
    add a, b
    cp $F0
    jp c, func_275f
.left:
    ld h, d
    ld l, hittable_object + obj_local_32
    set 1, [hl]
    res 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    dec l
    inc [hl]
    jp func_1e39
hovering_pair_gone:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret nz
    ld a, obj_local_32
    call func_211e
    bit 1, [hl]
    ret z
    ld l, hittable_object + obj_sub_state
    inc [hl]
    jp func_0f_4005
hovering_pair_return:
    call func_0f_439a
    ret nz
    ld [hl], $30
    ld l, hittable_object + obj_z
    ld [hl], $A0
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    swap a
    add a, 8
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld l, hittable_object + obj_local_32
    set 7, [hl]
    call func_1e03
    ld a, $D3
    call func_0c74
    call func_0f_4005
    ; the spiral starts in the same frame
hovering_pair_spiral:
    ld e, hittable_object + obj_counter
    ld a, [de]
    ld bc, $5878
    ld e, hittable_object + obj_angle
    call func_20cc
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 8
    and $1F
    call func_0f_4eee
    ld h, d
    ld l, hittable_object + obj_z
    inc [hl]
    bit 0, [hl]
    jr nz, .tick
    ld l, hittable_object + obj_angle
    ld a, [hl]
    inc a
    and $1F
    ld [hl], a
    ld l, hittable_object + obj_counter
    dec [hl]
    jr nz, .tick
    dec l
    inc [hl]
.tick:
    jp func_275f
hovering_pair_landed:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jp nz, func_2e28
    ld a, [player_defeated]
    and a
    ret nz
    inc a
    ld [freeze_flags], a
    ld [interaction_disable], a
    xor a
    ld e, hittable_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ld a, $0C
    call func_2772
    ld a, $C0
    call func_0c74
    ld a, 2
    call func_315c
    jp func_0f_4005
; The next stage takes the first free record above our page.
hovering_pair_merge:
    ld h, d
    ld l, hittable_object
.scan:
    inc h
    ld a, h
    cp $E0
    ret z
    ld a, [hl]
    and a
    jr nz, .scan
    ld e, l
    ld a, [de]
    ld [hl+], a
    ld [hl], 1
    call func_21fd
    ld a, 1
    ld [object_gfx_load_request], a
    jp func_2e28
    .assert $ <= $4DCE

    .org $4DCE
hovering_pair_partner_states:
    sub 8
    rst $00
    .assert $ == $4DD1
    .dw hovering_pair_entrance_setup, hovering_pair_entrance, hovering_pair_partner_fight_start
    .dw hovering_pair_partner_fly, hovering_pair_hover, hovering_pair_reaction_start
    .dw hovering_pair_reaction, hovering_pair_wait, hovering_pair_leave
    .assert $ == $4DE3
hovering_pair_partner_fight_start:
    call func_0f_4000
    jp func_0f_4f1f
hovering_pair_partner_fly:
    call func_0f_4f3d
    ret nc
    call func_0f_4f1f
    ret nz
hovering_pair_path_end:
    call func_0f_4000
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ret
hovering_pair_leader_fight_start:
    call func_0f_4000
    ld a, $33
    ld [music_playing], a
    call func_0c74
    jp func_0f_4f1a
; Turned toward the controlled character while waiting.
hovering_pair_face_player:
    call func_0f_43bf
    call func_0f_4eeb
    jp func_275f
    .assert $ <= $4E10

    .org $4E10
; A = speed for the entrance; with param bit 7 the fight starts instead.
func_0f_4e10:
    ld c, a
    ld e, hittable_object + obj_param
    ld a, [de]
    rla
    ld a, c
    jp nc, func_0f_4364
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], $56
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ld bc, $6002
    jr z, .place
    ld bc, $9001
.place:
    ld l, hittable_object + obj_x
    ld [hl], b
    ld l, hittable_object + obj_attributes_base
    ld [hl], c
    inc l
    ld [hl], c
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_speed
    ld [hl], $32
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    or $88
    ld [hl], a
; Facing the controlled character, with the fight's animations.
hovering_pair_face_ahead:
    call func_0f_43bf
    call func_0f_4f05
    add a, 4
    ld [hl], a
    jp func_2772
    .assert $ <= $4E54

    .org $4E54
func_0f_4e54:
    ld h, d
    ld l, hittable_object + obj_local_37
    ld a, [hl]
    and a
    jr z, .bob
    dec [hl]
.bob:
    ld l, hittable_object + obj_local_32
    bit 3, [hl]
    ret z
    ld l, hittable_object + obj_local_31
    dec [hl]
    ld a, [hl]
    and 7
    ret nz
    ld a, [hl]
    rrca
    rrca
    rrca
    and 3
    ld hl, hovering_pair_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
    .assert $ <= $4E77

    .org $4E77
hovering_pair_heights:
    .db $FD, $FC, $FB, $FC
    .assert $ == $4E7B
func_0f_4e7b:
    ld h, d
    ld l, hittable_object + obj_local_32
    bit 0, [hl]
    ret z
    bit 2, [hl]
    jr z, .running
    res 2, [hl]
    ld l, hittable_object + obj_direction
    ld [hl], $FF
    ld l, hittable_object + obj_local_39
    ld [hl], $F0
    call func_0f_4ec0
    call func_1e52
    cp $10
    ld a, 9
    sbc a, 0
    jp func_2772
.running:
    ld l, hittable_object + obj_collision_flags
    bit 7, [hl]
    ret z
    ld l, hittable_object + obj_local_39
    ld a, [hl]
    and a
    jr z, .over
    dec [hl]
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    inc a
    ret nz
.over:
    ld l, hittable_object + obj_anim_param
    ld [hl], $FF
    ld l, hittable_object + obj_angle
    ld a, [hl]
    call func_0f_4f05
    ld [hl], a
    add a, 4
    jp func_2772
    .assert $ <= $4EC0

    .org $4EC0
func_0f_4ec0:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ld b, $4B
    jr z, .make
    ld b, $4D
.make:
    .assert $ == $4ECA
    jp func_0f_437c
    .assert $ == $4ECD
; Nothing enters these bytes: a turn and step toward the record of page H.
hovering_pair_unused_chase:
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    call func_1e62
    ld e, hittable_object + obj_angle
    ld [de], a
    call func_1fdb
    call func_0f_4eeb
    ret
    .assert $ == $4EE0
func_0f_4ee0:
    ld e, hittable_object + obj_angle
    ld a, [de]
    call func_0f_4f05
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $4EEB
func_0f_4eeb:
    ld e, hittable_object + obj_angle
    ld a, [de]
    .assert $ == $4EEE
func_0f_4eee:
    call func_0f_4f05
    ret z
    bit 7, [hl]
    ret nz
    ld b, a
    ld e, hittable_object + obj_local_37
    ld a, [de]
    and a
    ret nz
    ld a, $1E
    ld [de], a
    ld [hl], b
    ld a, b
    add a, 4
    jp func_2772
    .assert $ <= $4F05

    .org $4F05
; A = facing of angle A, HL at direction; Z on an exact diagonal or when
; the facing is the current one.
func_0f_4f05:
    ld c, a
    add a, 4
    and $18
    rrca
    rrca
    rrca
    ld h, d
    ld l, hittable_object + obj_direction
    ld b, a
    ld a, c
    and 7
    cp 4
    ld a, b
    ret z
    cp [hl]
    ret
    .assert $ == $4F1A
func_0f_4f1a:
    ld hl, hovering_pair_leader_paths
    jr hovering_pair_next_waypoint
    .assert $ == $4F1F
func_0f_4f1f:
    ld hl, hovering_pair_partner_paths
; Z when the path has ended; else the step toward the new waypoint.
hovering_pair_next_waypoint:
    ld e, hittable_object + obj_local_37
    xor a
    ld [de], a
    ld e, hittable_object + obj_local_33
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    inc e
    ld a, [de]
    inc a
    ld [de], a
    dec a
    rst $18
    ld a, [hl+]
    and a
    ret z
    ld e, hittable_object + obj_local_35
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_local_36
    ld [de], a
    .assert $ == $4F3D
; Carry when within a pixel of the waypoint; else a step toward it.
func_0f_4f3d:
    ld h, d
    ld l, hittable_object + obj_local_35
    call func_0f_4439
    sub c
    inc a
    cp 3
    jr nc, .move
    ldh a, [hram_temp + 5]
    sub b
    inc a
    cp 3
    ret c
.move:
    call func_0f_4430
    call func_0f_4eeb
    call func_275f
    or d
    ret
    .assert $ == $4F5B
; The leader hands an attack to one of the two, at random.
func_0f_4f5b:
    call func_042f
    rrca
    ld h, d
    jr nc, .mark
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
.mark:
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    or $05
    ld [hl], a
    ret
    .assert $ <= $4F6E

    .org $4F6E
; Z when neither has an attack running; else the running one is ended once
; its animation is over (NZ).
func_0f_4f6e:
    ld h, d
    ld l, hittable_object + obj_local_32
    bit 0, [hl]
    jr nz, .look
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    bit 0, [hl]
    ret z
.look:
    ld l, hittable_object + obj_direction
    bit 7, [hl]
    ret nz
    ld l, hittable_object + obj_local_32
    res 0, [hl]
    or h
    ret
    .assert $ <= $4F88

    .org $4F88
; H = our page. Up to hover height first (then the tick is all); at it,
; ready (bits 3 and 4).
func_0f_4f88:
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp $FE
    jr c, .ready
    dec [hl]
    jp func_275f
.ready:
    ld l, hittable_object + obj_local_32
    set 3, [hl]
    set 4, [hl]
    ret
    .assert $ <= $4F9A

    .org $4F9A
; Nothing enters these bytes: the sub_state of both records one on.
hovering_pair_unused_both:
    call func_0f_4005
    ld a, obj_sub_state
    call func_211e
    inc [hl]
    .assert $ == $4FA3

hovering_pair_leader_paths:
    .dw hovering_pair_leader_path0, hovering_pair_leader_path1
    .dw hovering_pair_leader_path2, hovering_pair_leader_path3
    .assert $ == $4FAB
hovering_pair_leader_path0:
    .db $50,$58, $90,$A0, $90,$B8, $58,$D0, $20,$B8, $20,$A0, $90,$40, $90,$28, $58,$18, $20,$28, $20,$40, $00
    .assert $ == $4FC2
hovering_pair_leader_path1:
    .db $50,$58, $70,$C0, $80,$C0, $90,$90, $90,$60, $80,$30, $70,$30, $40,$C0, $30,$C0, $20,$90, $20,$60
    .db $30,$30, $40,$30, $00
    .assert $ == $4FDD
hovering_pair_leader_path2:
    .db $50,$58, $80,$80, $80,$A0, $68,$C0, $38,$C0, $20,$A0, $20,$50, $30,$40, $00
    .assert $ == $4FEE
hovering_pair_leader_path3:
    .db $50,$58, $60,$70, $80,$70, $90,$40, $60,$28, $50,$58, $50,$98, $60,$C8, $88,$B8, $88,$A0, $20,$80
    .db $20,$70, $00
    .assert $ == $5007
hovering_pair_partner_paths:
    .dw hovering_pair_partner_path0, hovering_pair_partner_path1
    .dw hovering_pair_partner_path2, hovering_pair_partner_path3
    .assert $ == $500F
hovering_pair_partner_path0:
    .db $50,$98, $90,$50, $90,$38, $58,$20, $20,$38, $20,$50, $90,$B8, $90,$C8, $58,$D8, $20,$C8, $20,$B8, $00
    .assert $ == $5026
hovering_pair_partner_path1:
    .db $50,$98, $70,$30, $80,$30, $90,$60, $90,$90, $80,$C0, $70,$C0, $40,$30, $30,$30, $20,$60, $20,$90
    .db $30,$C0, $40,$C0, $00
    .assert $ == $5041
hovering_pair_partner_path2:
    .db $50,$98, $80,$70, $80,$50, $68,$30, $38,$30, $20,$50, $20,$A0, $30,$B0, $00
    .assert $ == $5052
hovering_pair_partner_path3:
    .db $50,$98, $50,$58, $78,$48, $90,$78, $78,$A8, $50,$20, $30,$20, $28,$40, $60,$A0, $50,$D0, $30,$D0
    .db $28,$B0, $00
    .assert $ == $506B

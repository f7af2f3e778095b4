; Id 0x06: a body fixed near the top of the room with two hands on chains of
; three links, nine records told apart by sub_id. The placed record (sub_id
; 0) starts the fight, makes the other eight and the body in one frame once
; nine records are free, and goes. The body cannot be hurt while either hand
; is attached; a hand worn down is knocked loose instead of dying, and only
; once the body has ended both hands does health 0 count for them.
    .include "shared_names.inc"
    .bank $0F

    .org $66D5
func_0f_66d5:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr nz, .run             ; hit and knock-back change nothing here
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld b, a
    dec a
    jp z, boss_defeat_step  ; the body
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    and a
    jp z, func_27c2         ; a hand the body has ended
; Knocked loose: its bit in the body's flags, 2 for the left hand, 4 for
; the right. A link or the spawner has no loose state in its table: the
; ordinary defeat.
    ld a, b
    dec a
    cp 3
    jp nc, func_27c2
    add a, a
    ld b, a
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_local_38
    ld a, [hl]
    or b
    ld [hl], a
; Torn off in the middle of an attack: a sibling waiting for it to end goes
; on. The attack token stays taken.
    ld e, hittable_object + obj_state
    ld a, [de]
    cp $0B
    jr nz, .fly
    ld e, hittable_object + obj_param
    ld a, [de]
    cp 3
    jr nc, .fly
    ld l, hittable_object + obj_local_31
    bit 2, b
    jr z, .sibling
    dec l
.sibling:
    ld a, [hl]
    ld h, a
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0B
    jr nz, .fly
    inc [hl]
.fly:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0E
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    inc l
    ld [hl], $04            ; collision_reaction_row of a loose hand
    ld l, hittable_object + obj_health
    ld [hl], $19
    ld l, hittable_object + obj_knockback_angle
    ld a, [hl]
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], $50
    ld l, hittable_object + obj_counter
    ld [hl], $96
    xor a
    jp func_2772
    .assert $ == $673E
.run:
    call sub_id_and_state
    jr nc, two_handed_by_sub_id
    rst $00
    .assert $ == $6744
    .dw two_handed_state0, two_handed_spawn, two_handed_idle, two_handed_idle
    .dw two_handed_idle, two_handed_idle, two_handed_idle, two_handed_idle
    .assert $ == $6754
two_handed_by_sub_id:
    ld a, b
    dec a
    rst $00
    .assert $ == $6757
    .dw func_0f_67aa, func_0f_68ce, func_0f_6b55, func_0f_6b7a, func_0f_6b7a, func_0f_6be8, func_0f_6be8, func_0f_6c2b, func_0f_6c2b
    .assert $ == $6769

; Every record's first frame: the placed one starts the fight and goes on to
; make the foe at once; the others take their places.
two_handed_state0:
    ld a, b
    and a
    jr z, .fight
    call start_visible      ; speed = sub_id, set again before any move
    jp func_0f_6c6b
.fight:
    ld a, 1
    ld [de], a
    ld a, 6
    ld b, $87
    call boss_fight_start
    .assert $ == $677D
; Nine free records, or wait: then the body, carrying the placement's
; enabled byte, and the hands and links by sub_id, each linked to the body
; and noted in its local_30-37.
two_handed_spawn:
    ld b, 9
    call func_20b5
    ret nz
    ld b, 6
    call new_hittable
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, e
    ld [hl], a
    ld c, h                 ; the body's page
    ld e, hittable_object + obj_local_30
.part:
    call new_hittable       ; cannot fail: nine were free
    ld a, e
    sub hittable_object + obj_local_30 - 2
    ld [hl], a              ; sub_id 2-9
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    ld a, h
    ld h, c
    ld l, e
    ld [hl], a
    inc e
    bit 3, e                ; past local_37
    jr z, .part
    jp func_2e28
    .assert $ == $67A9
two_handed_idle:
    ret
    .assert $ == $67AA

; The body, states 8 on.
func_0f_67aa:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $67AE
    .dw two_handed_body_wait, two_handed_body_guarded, two_handed_body_freed
    .dw two_handed_body_flashing, two_handed_body_pause, two_handed_body_jump
    .dw two_handed_body_landed, two_handed_body_charge, two_handed_body_hop
    .assert $ == $67C0

; The music starts once the holds of the fight's start are over.
two_handed_body_wait:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld a, 9
    ld [de], a
    ld a, $2E
    ld [music_playing], a
    jp func_0c74
    .assert $ == $67D0

; Both hands loose at once: the body ends them and frees its cells.
two_handed_body_guarded:
    ld h, d
    ld l, hittable_object + obj_local_38
    ld a, [hl]
    and 6
    cp 6
    jp nz, func_275f
    ld a, $0A
    ld [de], a
    ld l, hittable_object + obj_counter2
    ld [hl], $3C
    ld l, hittable_object + obj_local_30
    ld c, [hl]
    inc l
    ld b, [hl]
    xor a
    ld h, c
    ld l, hittable_object + obj_collision_flags
    ld [hl], a
    ld l, hittable_object + obj_health
    ld [hl], a
    ld h, b
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    ld [hl], a
    ld hl, room_collision_map + $16
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld l, low(room_collision_map + $26)
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld a, $67
    call func_0c74
    ld a, $F0
    jp func_0c74
    .assert $ <= $680C

    .org $680C
; Flashing, then the marker of sub_id 2, retried while none is free.
two_handed_body_freed:
    call count_down2
    jp nz, flicker
    ld bc, $020C
    call boss_shadow_marker
    jp nz, flicker
    ld a, $0B
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld a, 4
    jp func_2772
    .assert $ == $6828

; More flashing; then hittable, the music again, and the pause's last frame
; in the same frame.
two_handed_body_flashing:
    call count_down
    jp nz, flicker
    inc [hl]
    ld l, hittable_object + obj_state
    ld [hl], $0C
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, $2E
    ld [music_playing], a
    call func_0c74
    .assert $ == $683F
; Still for the last nine frames before the jump.
two_handed_body_pause:
    call count_down
    ld a, [hl]
    cp $0A
    jr nc, two_handed_body_charge.tick
    and a
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed_z
    ld [hl], $C0
    inc l
    ld [hl], $FD
    jp func_1e1e            ; draw_flags 0x81
    .assert $ == $6856

; The landing shakes the room.
two_handed_body_jump:
    ld c, $20
    call func_1f04
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $96
    ld a, $78
    call func_24a7
    call func_1e27          ; draw_flags 0x82
    ld a, $81
    jp func_0c74
    .assert $ == $6870

; For 15 frames after the landing a character on the ground is thrown into
; its stunned state, frame after frame; then the charge at it.
two_handed_body_landed:
    call count_down
    jr nz, .after_landing
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $50
    call angle_toward
    jr two_handed_body_charge.tick
.after_landing:
    ld a, [hl]
    cp $87
    jr c, two_handed_body_charge.tick
    ld a, [first_character_record + obj_z]
    rla
    ret c                   ; in the air
    ld hl, player_state_request
    ld [hl], $14
    inc l
    ld [hl], 0
    ret
    .assert $ == $6893

; Straight on until a wall, then a hop back from it.
two_handed_body_charge:
    ld a, 1
    call probe_small
    jr nz, .wall
    call func_1fdb
    jr .tick
.wall:
    ld a, $28
    call func_24a7
    ld a, [de]
    xor $10
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FE
.tick:
    jp func_275f
    .assert $ == $68BA

two_handed_body_hop:
    call walk_move
    ld c, $20
    call func_1f04
    jr nz, two_handed_body_charge.tick
    ld l, hittable_object + obj_state
    ld [hl], $0C
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    jr two_handed_body_charge.tick
    .assert $ == $68CE

    .org $6C6B
; The first frame's place of sub_ids 1-9 (B): the body at the top with its
; cells solid, the hands and links on their side's anchor point.
func_0f_6c6b:
    ld a, b
    dec a
    jr nz, .hand_or_link
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_radius_y
    ld [hl], $0C
    inc l
    ld [hl], $0E
    ld l, hittable_object + obj_y
    ld [hl], $20
    ld l, hittable_object + obj_x
    ld [hl], $78
    ld a, $0F
    ld hl, room_collision_map + $16
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld l, low(room_collision_map + $26)
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld a, 3
    call func_2772
    jp func_1e30            ; draw_flags 0x83
.hand_or_link:
    ld l, hittable_object + obj_y
    ld [hl], $24
    ld l, hittable_object + obj_x
    ld [hl], $76
    bit 0, b
    jr z, .left
    ld [hl], $7A
.left:
    ld a, b
    cp 4
    ret c                   ; the hands keep animation 0
    ld a, 2
    jp func_2772
    .assert $ <= $6CB2

; Id 0x05, sub_id 1: the large foe's body. It owns the offset of the whole
; drawing from its home place (giant_y, giant_x), asks the arena mode for
; poses and lower-body frames, and runs the fight: an introduction, a roam
; along a figure of eight that sets off the limb ends, moves among random
; points, three attacks chosen by health, and the sinking defeat. Its own
; record is only the sprite and hit box riding on the drawing.
    .include "shared_names.inc"
    .bank $0F

    .org $5D32
; Every frame the record is not frozen: the hum, the state (unless the
; flashing holds it back), then the place on the drawing and the timers.
func_0f_5d32:
    ld a, [de]
    sub 2
    cp 12
    jr nc, .gate
    ld a, [frame_tick]
    and $3F
    ld a, $7C
    call z, func_0c74
.gate:
    call func_0f_5d73
    call z, func_0f_5d51
    call func_0f_65c7
    jp func_0f_65fc
    .assert $ <= $5D51

    .org $5D51
func_0f_5d51:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5D55
    .dw large_foe_body_setup, large_foe_body_intro, large_foe_body_roam, large_foe_body_wander
    .dw large_foe_body_choose_after_wander, func_0f_5efa, large_foe_body_wander, large_foe_body_choose_after_hover
    .dw func_0f_5f9a, large_foe_body_wander, large_foe_body_choose_after_lunge, func_0f_6084
    .dw large_foe_body_wander, large_foe_body_back_to_roam, func_0f_6142
    .assert $ == $5D73

; Z: the state may run (the defeat always may). On the last flashing frame
; the pose comes back: the lunge's side pose while a lunge waits or runs,
; else the rest pose of the current phase.
func_0f_5d73:
    ld e, hittable_object + obj_state
    ld a, [de]
    cp $0E
    ret z
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    and a
    ret z
    dec a
    jr z, .last
    ret
.last:
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 8
    jr nz, .rest
    inc e
    ld a, [de]
    sub 2
    cp 2
    jr nc, .rest
    ld e, hittable_object + obj_angle
    ld a, [de]
    and $10
    ld a, 8
    jr nz, .pose
    inc a
    jr .pose
.rest:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and 1
.pose:
    jp func_0f_66c3         ; NZ from the request it posts
    .assert $ <= $5DA6

    .org $5DA6
; The sprite and hit box take part; the weaker variant starts with less
; health. The fade-in runs before anything else.
large_foe_body_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ld l, hittable_object + obj_speed
    ld a, $14
    ld [hl], a
    ld l, hittable_object + obj_local_31
    ld [hl+], a
    ld [hl], $0C
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_attributes_base
    ld a, 5
    ld [hl+], a
    ld [hl], a
    ld a, [save_variant_flag]
    and a
    jr nz, .kept
    ld l, hittable_object + obj_health
    ld [hl], $22
.kept:
    call func_1e30
    ld a, 4
    jp func_315c
    .assert $ <= $5DD3

    .org $5DD3
; A roar before the words; the fight starts in the first frame after the
; box has closed.
large_foe_body_intro:
    inc e
    ld a, [de]
    and a
    jr nz, .closed
    ld h, d
    ld l, hittable_object + obj_counter
    dec [hl]
    jr z, .words
    ld a, [hl]
    cp $3C
    ret nz
    ld a, $7C
    jr .sound
.words:
    ld a, 1
    ld [de], a
    ld hl, text_box_position
    ld [hl], 6
    ld l, low(text_box_flags)
    ld [hl], 8
    ld bc, $501E
    jp func_184b
.closed:
    xor a
    ld [de], a
    ld [interaction_disable], a
    ld [freeze_flags], a
    ld [cutscene_active], a
    dec e
    ld a, 2
    ld [de], a
    ld a, $32
    ld [music_playing], a
.sound:
    jp func_0c74
    .assert $ <= $5E0F

    .org $5E0F
; The roam: sixteen waypoint legs up or down the figure of eight; now and
; then, low enough on the screen, a pause while a limb end strikes at the
; controlled character's side. A hit makes the leg under way the last.
large_foe_body_roam:
    ld h, d
    ld l, hittable_object + obj_local_37
    srl [hl]                ; only bit 0 is ever set
    jr nc, .by_sub_state
    ld l, hittable_object + obj_counter2
    ld [hl], 0
.by_sub_state:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    and a
    jr z, .start
    dec a
    jr z, .leg
    dec a
    jr z, .fly
    dec a
    jr z, .strike
; The limb end reports its strike by counting up this counter from 0.
    ld l, hittable_object + obj_counter
    bit 0, [hl]
    ret z
    ld [hl], $96
    dec l
    ld [hl], 2
    ret
; The limb end on the controlled character's side strikes.
.strike:
    call count_down
    ret nz
    dec l
    inc [hl]                ; to 4
    ld a, [first_character_record + obj_x]
    ld l, hittable_object + obj_x
    cp [hl]
    ld hl, giant_part_pages + 2
    jr c, .set_off
    inc l
.set_off:
    ld h, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ret
.start:
    call func_042f
; Step +1 heads up, step -1 down.
    and 1
    add a
    dec a
    ld h, d
    ld l, hittable_object + obj_local_33
    ld [hl], 0
    inc l
    ld [hl], a
    and $10
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld l, e
    inc [hl]
    inc l
    ld a, $1E
    ld [hl+], a
    ld [hl], $10
    ld l, hittable_object + obj_speed
    ld [hl], a
    ret
.leg:
    call count_down2
    jp z, large_foe_body_phase_end
    ld l, hittable_object + obj_sub_state
    ld [hl], 2              ; also when a waypoint is reached in sub-state 2
    call func_0f_6637
.fly:
    call count_down
    jr nz, .near
    ld [hl], $1E
    ld a, [giant_y]
    sub $10
    cp $40
    jr c, .near
    call func_041a
    cp $A0
    jr nc, .near
    dec l
    inc [hl]                ; to 3
    ret
.near:
    ld a, [giant_x]
    ld l, hittable_object + obj_local_36
    sub [hl]
    add 6
    cp 13
    jr nc, .steer
    ld a, [giant_y]
    dec l
    sub [hl]
    add 6
    cp 13
    jr c, .leg
.steer:
    ld l, hittable_object + obj_counter
    bit 0, [hl]
    jr nz, .move
    ld l, hittable_object + obj_local_35
    ld b, [hl]
    inc l
    ld c, [hl]
    ld hl, giant_y
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    call large_foe_body_angle
    call func_1f92
.move:
    jp large_foe_body_move
    .assert $ <= $5EC3

    .org $5EC3
; Drift toward random points near home for the time the phase was given.
large_foe_body_wander:
    call count_down
    jr z, .next
    ld l, hittable_object + obj_local_35
    ld b, [hl]
    inc l
    ld c, [hl]
    call large_foe_body_approach
    ret nz
    jp large_foe_body_new_point
.next:
    ld l, e
    inc [hl]
    ret
    .assert $ <= $5ED7

    .org $5ED7
; Healthy, the hover attack is likelier; hurt, even odds.
large_foe_body_choose_after_wander:
    call func_042f
    ld b, a
    call func_0f_66cc
    ld h, d
    ld l, hittable_object + obj_health
    ld a, [hl]
    cp c
    jr c, .hurt
    ld a, b
    cp $A0
    jr .pick
.hurt:
    ld a, b
    rrca
.pick:
    ld a, 5
    jr c, .set
    ld a, 8
.set:
    ld [de], a
    inc e
    xor a
    ld [de], a
    ld e, hittable_object + obj_local_37
    ld [de], a
    ret
    .assert $ <= $5EFA


; Attack A: four rounds of hovering over the controlled character and
; dropping a record on it. A hit makes the round under way the last.
func_0f_5efa:
    ld h, d
    ld l, hittable_object + obj_local_37
    bit 0, [hl]
    jr z, .by_sub_state
    ld [hl], 0
    ld l, hittable_object + obj_counter2
    ld [hl], 0
.by_sub_state:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5F0A
    .dw large_foe_hover_start, large_foe_hover_follow, large_foe_hover_raise, large_foe_hover_throw
    .assert $ == $5F12

large_foe_hover_start:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], $2D
    inc l
    ld [hl], 4
    ld l, hittable_object + obj_speed
    ld [hl], $19
    ret
    .assert $ == $5F20

; The body record, 0x50 right of the offset, comes over the character.
large_foe_hover_follow:
    call count_down
    jr z, .arrived
    ld a, [first_character_record + obj_x]
    sub $50
    ld c, a
    ld b, 0
    jp large_foe_body_approach
.arrived:
    ld [hl], $1E
    dec l
    inc [hl]                ; to 2
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and 1
    add 2
    jp func_0f_66c3
    .assert $ == $5F3E

large_foe_hover_raise:
    call count_down
    ret nz
    ld [hl], $1E
    dec l
    inc [hl]                ; to 3
large_foe_body_second_pair:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and 1
    add 4
    jp func_0f_66c3
    .assert $ <= $5F52

    .org $5F52
; The drop comes ten frames into the pose; no free record, no drop.
large_foe_hover_throw:
    call count_down
    ld a, [hl]
    cp $14
    jr z, .drop
    and a
    ret nz
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and 1
    call func_0f_66c3
    call count_down2
    jp z, large_foe_body_phase_end
    dec l
    ld [hl], $2D
    dec l
    ld [hl], 1
    ret
.drop:
    call func_3ea7
    ret nz
    ld [hl], $33
    ld bc, $1800
    call func_2215
    ld a, $7F
    jp func_0c74
    .assert $ <= $5F83

    .org $5F83
large_foe_body_choose_after_hover:
    call func_0f_66cc
    ld h, d
    ld l, hittable_object + obj_health
    ld a, [hl]
    cp c
    ld a, 8
    jr nc, .set
    ld a, 11
.set:
    ld [de], a
    inc e
    xor a
    ld [de], a
    ld e, hittable_object + obj_local_37
    ld [de], a
    ret
    .assert $ <= $5F9A


    .org $5F9A
; Attack B, the side lunge: down to one side, a wait, a dash across with an
; limb end striking ahead, then up and back over home and down to it. No
; hit shortens it.
func_0f_5f9a:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5F9D
    .dw large_foe_lunge_start, large_foe_lunge_descend, large_foe_lunge_wait, large_foe_lunge_dash
    .dw large_foe_lunge_rise, large_foe_lunge_return, large_foe_lunge_settle
    .assert $ == $5FAB

; Left of the screen's centre, the lunge starts from the left.
large_foe_lunge_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld l, hittable_object + obj_x
    ld a, [hl]
    cp $50
    ld l, hittable_object + obj_local_35
    ld [hl], $20
    inc l
    ld [hl], $C0
    ret c
    ld [hl], $40
    ret
    .assert $ <= $5FC4

    .org $5FC4
large_foe_lunge_descend:
    ld h, d
    ld l, hittable_object + obj_local_35
    ld b, [hl]
    inc l
    ld c, [hl]
    call large_foe_body_approach
    ret nz
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], $1E
; From the left it dashes right with pose 9, from the right left with 8.
    ld l, hittable_object + obj_local_36
    bit 7, [hl]
    ld bc, $4808
    ld a, 9
    jr nz, .aim
    ld bc, $B818
    dec a
.aim:
    ld [hl], b
    ld l, hittable_object + obj_angle
    ld [hl], c
    jp func_0f_66c3
    .assert $ <= $5FEC

    .org $5FEC

; The limb end on the side the dash heads for strikes with it.
large_foe_lunge_wait:
    call count_down
    ret nz
    dec l
    inc [hl]                ; to 3
    ld l, hittable_object + obj_speed
    ld [hl], $5A
    ld l, hittable_object + obj_local_36
    bit 7, [hl]
    ld hl, giant_part_pages + 2
    jr z, .limb_end
    inc l
.limb_end:
    ld h, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], 2
    ld a, $7F
    jp func_0c74
    .assert $ <= $600A

    .org $600A

large_foe_lunge_dash:
    ld a, [giant_x]
    ld h, d
    ld l, hittable_object + obj_local_36
    sub [hl]
    add 2
    cp 5
    jp nc, large_foe_body_move
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; to 4
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    xor a
    jp func_0f_66c3
    .assert $ <= $6023

    .org $6023

; Curving up until 48 pixels above home.
large_foe_lunge_rise:
    call count_down
    ld a, [hl]
    and 3
    call z, func_1f92       ; toward straight up
    call large_foe_body_move
    ld a, [giant_y]
    cp $D0
    ret nz
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; to 5
    inc l
    ld [hl], 0
    ret
    .assert $ <= $6040

    .org $6040
; Curving toward a point 80 above home until centred.
large_foe_lunge_return:
    call count_down
    ld a, [giant_x]
    and a
    jr nz, .on
    dec l
    inc [hl]                ; to 6
    ret
.on:
    ld a, [hl]
    and 3
    jr nz, .move
    ld hl, giant_y
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    ld bc, $B000
    call large_foe_body_angle
    call func_1f92
.move:
    jp large_foe_body_move
    .assert $ <= $6064

    .org $6064
; Straight down a pixel a frame until home height.
large_foe_lunge_settle:
    ld hl, giant_y
    inc [hl]
    ret nz
    jp large_foe_body_phase_end
    .assert $ <= $606D

    .org $606D
large_foe_body_choose_after_lunge:
    call func_0f_66cc
    ld h, d
    ld l, hittable_object + obj_health
    ld a, [hl]
    cp c
    ld a, 2
    jr nc, .set
    ld a, 11
.set:
    ld [de], a
    inc e
    xor a
    ld [de], a
    ld e, hittable_object + obj_local_37
    ld [de], a
    ret
    .assert $ <= $6084


    .org $6084
; Attack C: from just above home, 24 shots at points across the floor,
; starting at a random quarter of the aim table. A hit ends it at once.
func_0f_6084:
    ld h, d
    ld l, hittable_object + obj_local_37
    bit 0, [hl]
    jr z, .by_sub_state
    ld l, e
    ld [hl], $0C
    ret
.by_sub_state:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $6092
    .dw large_foe_volley_start, large_foe_volley_rise, large_foe_volley_aim, large_foe_volley_shoot
    .assert $ == $609A

large_foe_volley_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ret
    .assert $ == $60A2

large_foe_volley_rise:
    ld bc, $F800
    call large_foe_body_approach
    ret nz
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; to 2
    inc l
    ld [hl], $3C
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and 1
    add 2
    jp func_0f_66c3
    .assert $ == $60BA

large_foe_volley_aim:
    call count_down
    jr z, .go
    ld a, [hl]
    cp $1E
    ret nz
    jp large_foe_body_second_pair
.go:
    ld [hl], 1
    inc l
    ld [hl], $18
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; to 3
    call func_042f
    and $18
    ld e, hittable_object + obj_local_33
    ld [de], a
    ret
    .assert $ <= $60DC

    .org $60DC
; A shot that finds no free record is tried again next time, uncounted.
large_foe_volley_shoot:
    call count_down
    ret nz
    ld [hl], $14
    call func_3ea7
    ret nz
    ld [hl], $4A
    push hl
    ld bc, $1800
    call func_2215
    pop hl
    ld e, hittable_object + obj_local_33
    ld a, [de]
    add low(large_foe_volley_aims)
    ld c, a
    ld b, high(large_foe_volley_aims)
    ld a, [bc]
    ld l, secondary_object + obj_local_31
    ld [hl], a
    ld a, [de]
    inc a
    and $1F
    ld [de], a
    ld a, $A4
    call func_0c74
    call count_down2
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], $0C
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and 1
    jp func_0f_66c3
    .assert $ == $6116

; The x of the floor point each shot flies to.
large_foe_volley_aims:
    .db $08, $A0, $18, $90, $28, $80, $38, $70, $48, $60, $58, $50, $68, $40, $78, $30
    .db $88, $20, $98, $10, $00, $50, $30, $70, $10, $90, $40, $60, $20, $80, $08, $98
    .assert $ == $6136

    .org $6136
large_foe_body_back_to_roam:
    ld a, 2
    ld [de], a
    inc e
    xor a
    ld [de], a
    ld e, hittable_object + obj_local_37
    ld [de], a
    ret
    .assert $ <= $6142


    .org $6142
; The defeat: words, then the foe sinks out of the arena shaking; the mode
; ends the fight when it is low enough.
func_0f_6142:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $6145
    .dw large_foe_sink_start, large_foe_sink_rumble, large_foe_sink_step
    .assert $ == $614B

large_foe_sink_start:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], 0
    ld l, hittable_object + obj_angle
    ld [hl], $10
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld a, [giant_part_pages + 2]
    ld h, a
    res 7, [hl]
    ld a, [giant_part_pages + 3]
    ld h, a
    res 7, [hl]
    ld a, 4
    ld [giant_mode_state], a
    ld a, $F0
    call func_0c74
; The picture stays where the foe was as the background takes over.
    ld hl, giant_y
    xor a
    sub [hl]
    ld [room_bg_origin], a
    inc l
    xor a
    sub [hl]
    ld [room_bg_origin + 1], a
    ld hl, text_box_position
    ld [hl], 4
    ld l, low(text_box_flags)
    ld [hl], 8
    ld bc, $501F
    jp func_1847
    .assert $ <= $6193

    .org $6193
large_foe_sink_rumble:
    ld h, d
    ld l, e
    inc [hl]
    ld a, $BC
    jp func_0c74
    .assert $ == $619B

large_foe_sink_step:
    ld a, [frame_tick]
    and $0F
    ld a, $B3
    call z, func_0c74
    call count_down
    ld a, [hl]
    and 3
    add low(large_foe_sink_shake)
    ld l, a
    ld h, high(large_foe_sink_shake)
    ld a, [hl]
    ld hl, giant_x
    add [hl]
    ld [hl], a
    jp large_foe_body_move
    .assert $ <= $61B9

    .org $61B9
large_foe_sink_shake:
    .db $FD, $06, $FC, $01
    .assert $ == $61BD

    .org $650D
; The drawing's offset moves as if it were the record, sub-pixels kept in
; the record between frames.
large_foe_body_move:
    ld hl, giant_y
    ld a, [hl+]
    ld c, [hl]
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], c
    call func_1fdb
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld c, [hl]
    ld hl, giant_y
    ld [hl+], a
    ld [hl], c
    or h                    ; NZ: the approach reports a move
    ret
    .assert $ <= $6529

    .org $6529
; A = the angle from offset (H, L) to offset (B, C), both lifted clear of
; the wrap around home.
large_foe_body_angle:
    ld a, h
    add $60
    ldh [hram_temp + 5], a
    ld a, l
    add $50
    ldh [hram_temp + 4], a
    ld a, b
    add $60
    ld b, a
    ld a, c
    add $50
    ld c, a
    jp func_1e6f
    .assert $ == $653E

    .org $65C7
; The record sits on the drawing where the pose the mode has drawn puts
; its sprite, showing that pose's animation.
func_0f_65c7:
    ld a, [giant_pose]
    and $0E
    ld c, a
    rrca
    add c
    add low(large_foe_body_placements)
    ld l, a
    ld h, high(large_foe_body_placements)
    ld a, [giant_y]
    add [hl]
    ld e, hittable_object + obj_y
    ld [de], a
    inc l
    ld a, [giant_x]
    add [hl]
    ld e, hittable_object + obj_x
    ld [de], a
    inc l
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_direction
    jp face_angle.set
    .assert $ <= $65ED

    .org $65ED
; By pose pair: dy, dx, animation.
large_foe_body_placements:
    .db $48, $50, 0
    .db $41, $50, 1
    .db $41, $50, 1
    .db $41, $47, 2
    .db $48, $50, 0
    .assert $ == $65FC

; The pose's phase toggles and is posted again, and the lower body steps
; on; both run faster while the foe flashes.
func_0f_65fc:
    ld h, d
    ld l, hittable_object + obj_invincible_counter
    ld a, [hl]
    ld b, $14
    ld c, $0C
    and a
    jr z, .calm
    ld b, 6
    ld c, 4
.calm:
    ld l, hittable_object + obj_local_31
    dec [hl]
    jr nz, .cycle
    ld [hl], b
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp 8
    jr nc, .post
    xor 1
    ld [hl], a
.post:
    or $80
    ld [giant_pose_request], a
.cycle:
    ld l, hittable_object + obj_local_32
    dec [hl]
    ret nz
    ld [hl], c
; Taken with its pending bit, a frame not yet drawn restarts the cycle.
    ld a, [giant_cycle_frame]
    inc a
    cp 6
    jr c, .frame
    xor a
.frame:
    or $80
    ld [giant_cycle_frame], a
    ret
    .assert $ <= $6637

    .org $6637
func_0f_6637:
    ld h, d
    ld l, hittable_object + obj_local_34
    ld a, [hl-]
    add [hl]
    and 7
    ld [hl], a
    add a
    add low(large_foe_body_waypoints)
    ld l, a
    ld h, high(large_foe_body_waypoints)
    jp large_foe_body_take_point
large_foe_body_set_counter:
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $664C

; A figure of eight around home, (y, x).
large_foe_body_waypoints:
    .db $00, $00, $F8, $10, $00, $20, $08, $10
    .db $00, $00, $F8, $F0, $00, $E0, $08, $F0
    .assert $ == $665C

; The next moving state, toward a fresh random point for a random time.
large_foe_body_phase_end:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_local_33
    ld [hl], $FF
    ld l, hittable_object + obj_speed
    ld [hl], $14
    call large_foe_body_new_point
    call func_042f
    and 7
    add low(large_foe_body_durations)
    ld l, a
    ld h, high(large_foe_body_durations)
    ld a, [hl]
    jr large_foe_body_set_counter
    .assert $ == $6678

large_foe_body_durations:
    .db $1E, $3C, $3C, $5A, $5A, $5A, $78, $78
    .assert $ == $6680

; Never the point just left.
large_foe_body_new_point:
    call func_042f
    and 7
    ld h, d
    ld l, hittable_object + obj_local_33
    cp [hl]
    jr z, large_foe_body_new_point
    ld [hl], a
    add a
    add low(large_foe_body_points)
    ld l, a
    ld h, high(large_foe_body_points)
large_foe_body_take_point:
    ld e, hittable_object + obj_local_35
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $669A

large_foe_body_points:
    .db $F8, $F0, $08, $F0, $F8, $FC, $08, $FC
    .db $F8, $04, $08, $04, $F8, $10, $08, $10
    .assert $ == $66AA

; Z: already at offset (B, C), nothing moved.
large_foe_body_approach:
    ld hl, giant_y
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    cp b
    jr nz, .go
    ld a, l
    cp c
    ret z
.go:
    call large_foe_body_angle
    ld e, hittable_object + obj_angle
    ld [de], a
    jp large_foe_body_move
large_foe_body_upper_threshold:
    ld c, $18
    ret
    .assert $ <= $66C3

    .org $66CC
; C = the health below which the foe turns to its last attack.
func_0f_66cc:
    ld a, [save_variant_flag]
    and a
    ld c, $11
    ret z
    jr large_foe_body_upper_threshold
    .assert $ == $66D5

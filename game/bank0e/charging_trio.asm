; Id 0x78: a boss of three records made by a fourth. The core is never
; drawn; it drops in, hovers, lands, and then either wanders left firing
; shots and walks home, or charges the left wall, crashes, rises and floats
; home. The figure shows the core's pose as its animation; the weak point
; rides on the core where the figure's animation puts it, and its defeat
; ends the whole boss.
    .include "shared_names.inc"
    .bank $0E

    .org $634E
func_0e_634e:
    jr z, charging_trio_run
    ld h, d
    ld l, hittable_object + obj_sub_id
    cp 4
    jr nc, .hit_or_pushed
    cp 3
    ret c                   ; frozen (or status 1)
; Defeated: the figure plays the boss's end, the weak point brings it on;
; the spawner and the core just go.
    ld a, [hl]
    cp 2
    jp z, func_0e_450f
    cp 3
    jp nz, func_2e28
    .assert $ == $6365
.weak_point_defeat:
    call clear_health_related   ; the core
    call clear_health_related2  ; the figure
    jp func_27c2
.hit_or_pushed:
    jr nz, charging_trio_run
    ld a, [hl]
    cp 3
    jr nz, charging_trio_run
; The figure blinks with the weak point.
    ld a, obj_invincible_counter
    call charging_trio_figure
    ld e, l
    ld a, [de]
    ld [hl], a
    .assert $ == $637D
charging_trio_run:
    call sub_id_and_state
    jr nc, .by_role
    rst $00
    .assert $ == $6383
    .dw func_0e_639c, func_0e_63af, func_0e_63de, func_0e_63de
    .dw func_0e_63de, func_0e_63de, func_0e_63de, func_0e_63de
.by_role:
    ld a, b
    dec a
    rst $00
    .assert $ == $6396
    .dw func_0e_63df, func_0e_6545, func_0e_6580
    .assert $ == $639C

; Every record starts above the view; the parts go to state 8, the spawner
; starts the fight.
func_0e_639c:
    push bc
    ld c, $20
    call height_above_view
    pop af                  ; A = sub_id
    and a
    jp nz, start_behaviour
    inc a
    ld [de], a              ; state 1
    ld a, $78
    jp charging_trio_start
    .assert $ <= $63AF
    .org $63AF

; Once the hold is over and three records are free: the core, the figure
; and the weak point, linked, at the spawner's place.
func_0e_63af:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld b, 3
    call func_20b5
    ret nz
    ld b, $78
    call new_hittable
    ld c, h                 ; the core
    call new_hittable
    inc [hl]                ; sub_id 2
    call func_0e_65da
    ld a, h
    ld h, c
    ld l, hittable_object + obj_local_34
    ld [hl+], a
    push hl
    call new_hittable
    ld [hl], 3
    call func_0e_65da
    ld a, h
    pop hl
    ld [hl], a              ; local_35
    call func_21fd
    jp func_2e28
    .assert $ == $63DE

func_0e_63de:
    ret

func_0e_63df:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $63E3
    .dw func_0e_63f3, func_0e_6412, func_0e_6436, func_0e_6461
    .dw func_0e_6471, func_0e_649e, func_0e_64bf, func_0e_6515
    .assert $ == $63F3

; The shadow marker first; without it the core waits here.
func_0e_63f3:
    ld bc, $020C
    call func_0e_4553
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5D
    ld l, hittable_object + obj_local_31
    ld [hl], $01
    inc l
    ld [hl], $50            ; home y
    inc l
    ld [hl], $C0            ; home x
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ret
    .assert $ == $6412

; Down by steps that shrink near the ground.
func_0e_6412:
    ld h, d
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp $F4
    jr nc, .low
    swap a
    and $0F
    add a, low(id78_descent_steps)
    ld c, a
    ld b, high(id78_descent_steps)
    ld a, [bc]
    dec l
    add a, [hl]
    ld [hl+], a
    jr nc, .hum
    inc [hl]
.hum:
    jp func_0e_66ab
.low:
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_local_31
    ld [hl], $02
    ret
    .assert $ <= $6436
    .org $6436

; Hover, then land: music the first time, a shake every time.
func_0e_6436:
    call count_down
    jr nz, func_0e_6412.hum
    ld [hl], $3C
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], 0
    ld l, hittable_object + obj_local_31
    ld [hl], $04
    ld l, hittable_object + obj_local_37
    bit 0, [hl]
    jr nz, .shake
    inc [hl]
    ld a, $2E
    ld [music_playing], a
    call func_0c74
.shake:
    ld a, $20
    .assert $ == $6459
func_0e_6459:
    call func_24a7
    ld a, $81
    jp func_0c74
    .assert $ == $6461

func_0e_6461:
    call count_down
    ret nz
    ld [hl], $96
    inc l
    ld [hl], 4              ; counter2: the legs of a wander
    ld l, hittable_object + obj_local_36
    ld [hl], $18
    jp func_0e_65e5
    .assert $ == $6471

; Four legs, a shot at the start of each of the last three.
func_0e_6471:
    call func_0e_66b9
    call func_0e_6694
    call count_down
    jp nz, func_1fdb
    inc l
    ld a, [hl-]
    add a, low(id78_wander_periods)
    ld c, a
    ld b, high(id78_wander_periods)
    ld a, [bc]
    ld [hl+], a
    dec [hl]
    jr z, .home
    call func_0e_6640
    call func_0e_6685
    jp func_1fdb
.home:
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_local_31
    ld [hl], $08
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ret
    .assert $ == $649E

; Home at half a pixel a frame. A shot leaves B at the shot's id, so that
; frame aims at (0x40, home x).
func_0e_649e:
    call func_0e_66b5
    call func_0e_6694
    call func_0e_6666
    jr nc, .away
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_local_31
    ld [hl], $04
    ret
.away:
    call count_down
    call z, func_0e_6685
    jp move_toward_point
    .assert $ == $64BF

; A wind-up, then a run to the left wall with a trail of dust.
func_0e_64bf:
    call count_down2
    ret nz
    ld l, hittable_object + obj_x
    ld a, [hl]
    cp $1C
    jr c, charging_trio_crash
    ld a, [frame_tick]
    ld c, a
    and $1F
    ld a, $6B
    call z, func_0c74
    ld a, c
    and 7
    jr nz, .move
    call func_3ac6
    jr nz, .move
    ld [hl], $0F
    inc l
    ld [hl], 1
    ld bc, $1010
    call func_2215
.move:
    jp func_1fdb
    .assert $ <= $64ED
    .org $64ED

; At the wall: counter (150 from the wait) runs down by two.
charging_trio_crash:
    ld l, hittable_object + obj_counter
    dec [hl]
    dec [hl]
    jr z, .recover
    ld a, [hl]
    cp $94
    ret nz
    ld a, $46
    jp func_0e_6459
.recover:
    ld [hl], $F0
    inc l
    ld [hl], $3C            ; counter2
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], $F8
    ld l, hittable_object + obj_local_31
    ld [hl], $01
    ld l, hittable_object + obj_angle
    ld [hl], 8
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ret
    .assert $ == $6515

; Rise, then float home until counter runs out, wherever that leaves it.
func_0e_6515:
    call func_0e_66ab
    call count_down2
    jr z, .flight
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp $E8
    ret c
    ld b, $80
    jp func_0e_667a
.flight:
    call count_down
    jr nz, .on
    ld [hl], $1E
    ld l, hittable_object + obj_state
    ld [hl], 9
    ret
.on:
    ld a, [hl]
    cp $D2
    jr c, .home
    ld b, $C0
    call func_0e_667a
.home:
    call func_0e_6666
    ret c
    jp move_toward_point
    .assert $ <= $6545
    .org $6545

; The figure: where the core is, in the core's pose.
func_0e_6545:
    ld a, [de]
    cp 9
    jr z, .follow
    inc a
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld a, obj_local_35
    jr charging_trio_link_other
.follow:
    ld a, obj_local_31
    call func_211e
    ld b, [hl]              ; the pose
    ld a, h
    ld h, d
    ld d, a
    call func_21fd          ; the core as the current record
    ld d, h
    ld a, b
    call func_01ea
    jr nc, .tick            ; no pose yet
    ld hl, id78_pose_anims
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_local_30
    cp [hl]
    jr z, .tick
    ld [hl], a
    jp func_2772
.tick:
    jp func_275f
    .assert $ <= $657A
    .org $6580

; The weak point: seen with the figure, placed by the figure's animation.
func_0e_6580:
    ld a, [de]
    cp 9
    jr z, charging_trio_weak_follow
    inc a
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_radius_y
    ld [hl], 6
    inc l
    ld [hl], 3
    ld a, obj_local_34
; related_object2's page from the core's local byte A; then drawn.
charging_trio_link_other:
    call func_211e
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_related_object2 + 1
    ld [hl], a
    jp func_1e1e
charging_trio_weak_follow:
    ld a, obj_draw_flags
    call func_2122
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_draw_flags
    xor [hl]
    and $80
    xor [hl]
    ld [hl], a
    call func_0e_66c6
    ld a, obj_local_34
    call func_211e
    ld e, h                 ; the core
    ld h, [hl]
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    cp 9
    jr c, .row
    ld a, 5
.row:
    add a, a
    ld hl, id78_weak_point_offsets
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld h, d
    ld l, hittable_object
    ld d, e
    call func_2215          ; the core as the current record
    ld d, h
    ld l, hittable_object + obj_z
    ld a, [hl]
    sub 7
    ld [hl], a
    jp func_275f
    .assert $ <= $65DA
    .org $65DA

; The record at HL, just made, hangs on the core (page C) and stands at
; the spawner's place.
func_0e_65da:
    ld l, hittable_object + obj_related_object
    ld a, hittable_object
    ld [hl+], a
    ld [hl], c
    inc l
    ld [hl], a
    jp func_21fd
    .assert $ == $65E5

; From the ground: a wander when the player is level or to the right,
; else a charge by chance, likelier the further right the player is.
func_0e_65e5:
    ld h, d
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    cp [hl]
    jr nc, .wander
    call func_042f
    and 7
    ld b, a
    ldh a, [player_x_copy]
    rlca
    rlca
    and 3
    ld hl, id78_charge_chance_bits
    rst $10
    ld a, b
    call func_0205
    jr z, .wander
    call func_0e_6651
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $1E
    ld bc, $2046            ; pose, speed
    ld a, 14
    jr .set
.wander:
    call func_0e_6640
    ld bc, $040A
    ld a, 12
.set:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], a
    ld l, hittable_object + obj_local_31
    ld [hl], b
    ld l, hittable_object + obj_speed
    ld [hl], c
    ld a, b
    call func_01ea
    add a, a
    ld hl, id78_pose_radii
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld h, d
    ld l, hittable_object + obj_radius_y
    ld [hl+], a
    ld [hl], c
    ret

; In the free bytes after func_0e_65e5. HL on the figure's field A for the
; weak point's hit. The weak point learns the figure's page in its state 8,
; a frame after it is made: a hit before then passes nothing on, where the
; write would land on page 0x00, the cartridge's RAM switch.
charging_trio_figure:
    call func_2122
    and a                   ; the link's page
    ret nz
    add sp, 2               ; the caller's return dropped
    jp charging_trio_run
    .assert $ <= $6640
    .org $6640

; Left, or up to three steps either way; straight left comes twice.
func_0e_6640:
    call func_042f
    and 7
    cp 7
    jr nz, .angle
    ld a, 3
.angle:
    add a, $15
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $6651

func_0e_6651:
    ldh a, [player_y_copy]
    ld b, $19
    cp $48
    jr c, .set
    dec b
    cp $68
    jr c, .set
    dec b
.set:
    ld a, b
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ <= $6666
    .org $6666

; Carry within 2 pixels of home on both axes.
func_0e_6666:
    ld h, d
    ld l, hittable_object + obj_local_32
    call point_and_own_position
    sub c
    add a, 2
    cp 5
    ret nc
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    ret
    .assert $ == $667A

; The height B/256 of a pixel higher.
func_0e_667a:
    ld h, d
    ld l, hittable_object + obj_z_fraction
    ld a, [hl]
    sub b
    ld [hl+], a
    jr nc, .done
    dec [hl]
.done:
    ret
    .assert $ <= $6685
    .org $6685

; The firing pose and its sound come even when no shot can be made.
func_0e_6685:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld [hl], $10
    ld a, $7F
    call func_0c74
    ld b, $40
    jp new_linked_secondary
    .assert $ == $6694

; The figure's firing animation over: back to walking or to going home.
func_0e_6694:
    ld h, d
    ld l, hittable_object + obj_local_34
    ld h, [hl]
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    inc a
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld a, [hl]
    ld l, hittable_object + obj_local_31
    ld [hl], $04
    cp 12
    ret z
    ld [hl], $08
    ret
    .assert $ == $66AB

func_0e_66ab:
    ld a, [frame_tick]
    and $1F
    ret nz
    ld a, $7C
    jr func_0e_66b9.sound
    .assert $ == $66B5

func_0e_66b5:
    ld c, $12
    jr func_0e_66b9.count
    .assert $ == $66B9
func_0e_66b9:
    ld c, $18
.count:
    ld h, d
    ld l, hittable_object + obj_local_36
    dec [hl]
    ret nz
    ld [hl], c
    ld a, $82
.sound:
    jp func_0c74
    .assert $ == $66C6

func_0e_66c6:
    ld a, obj_local_34
    call func_211e
    ld h, [hl]
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    inc a
    ld hl, id78_weak_point_anims
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_local_30
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $66DE

; By the figure's anim_param + 1.
id78_weak_point_anims:
    .db $06, $05, $05, $05, $05, $06, $06, $06, $07, $08
; By counter2 (entry 0 is never read).
id78_wander_periods:
    .db $00, $64, $3C, $B4, $B4
; By player_x_copy / 64: bit n set, random value n charges.
id78_charge_chance_bits:
    .db $03, $31, $13, $33
; (radius_y, radius_x) by the pose's highest bit.
id78_pose_radii:
    .db $16, $08, $16, $08, $0A, $0D, $0A, $0D, $0A, $0D, $0C, $14
; The figure's animation by the pose's highest bit.
id78_pose_anims:
    .db $00, $00, $01, $02, $03, $04
; z_fraction steps by z >> 4.
id78_descent_steps:
    .db $00, $F0, $F0, $F0, $F0, $F0, $F0, $E0, $E0, $E0, $E0, $C0, $C0, $A0, $60, $30
; (dy, dx) of the weak point by the figure's anim_param.
id78_weak_point_offsets:
    .db $D8, $F4, $D7, $F4, $E8, $F2, $E7, $F2, $E8, $F2, $E8, $F8, $E5, $F4, $E8, $F2
    .db $0F, $E8
    .assert $ == $6725

; The spawner's fight start did not fit its room: palette header 0x80.
; In spare bytes of the figure's room.
    .org $657A
charging_trio_start:
    ld b, $80
    jp func_0e_4565
    .assert $ <= $6580

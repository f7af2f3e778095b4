; Id 0x05, the large foe's limbs: per side an anchor beside the drawing,
; two joints and a limb end. The anchors stand at offsets from the drawing
; by pose; the limb ends follow the body record, carry the controlled
; character standing on them and slam or hold when the body asks through
; their local_30; the joints sit at fixed fractions of the way from
; the anchor to the limb end.
    .include "shared_names.inc"
    .bank $0F

; --- Anchors (sub_ids 2 and 3) ---

    .org $61BD
func_0f_61bd:
    ld a, [de]
    rst $00
    .assert $ == $61BF
    .dw large_foe_anchor_left_start, large_foe_anchor_left_follow
    .assert $ == $61C3
large_foe_anchor_left_start:
    ld a, 1
    ld [de], a
    ld a, $09
    call func_2772
    call func_1e30
large_foe_anchor_left_follow:
    ld a, [giant_pose]
    ld bc, $603A
    cp 8
    jr c, .place
    ld bc, $5238
    jr z, .place
    ld bc, $6640            ; pose 9, and any value above
.place:
    ld a, [giant_y]
    add a, b
    ld e, hittable_object + obj_y
    ld [de], a
    ld a, [giant_x]
    add a, c
    ld e, hittable_object + obj_x
    ld [de], a
    ret
    .assert $ <= $61EF

    .org $61EF
func_0f_61ef:
    ld a, [de]
    rst $00
    .assert $ == $61F1
    .dw large_foe_anchor_right_start, large_foe_anchor_right_follow
    .assert $ == $61F5
large_foe_anchor_right_start:
    ld a, 1
    ld [de], a
    ld a, $0A
    call func_2772
    call func_1e30
large_foe_anchor_right_follow:
    ld a, [giant_pose]
    ld bc, $6066
    cp 8
    jr c, .place
    ld bc, $6660
    jr z, .place
    ld bc, $5268            ; pose 9, and any value above
.place:
    ld a, [giant_y]
    add a, b
    ld e, hittable_object + obj_y
    ld [de], a
    ld a, [giant_x]
    add a, c
    ld e, hittable_object + obj_x
    ld [de], a
    ret
    .assert $ <= $6221

; --- Limb ends (sub_ids 4 and 5) ---

    .org $6221
func_0f_6221:
    ld a, [de]
    rst $00
    .assert $ == $6223
    .dw large_foe_end_left_start, large_foe_end_left_follow
    .dw large_foe_end_slam, large_foe_end_hold
    .assert $ == $622B
large_foe_end_left_start:
    ld h, d
    ld l, e
    inc [hl]                ; following from now on
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    inc l
    ld [hl], $65            ; collision_reaction_row
    inc l
    ld [hl], 5              ; radius_y
    inc l
    ld [hl], 9              ; radius_x
    inc l
    ld [hl], $FC            ; damage
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld a, [giant_body_page]
    ld [hl], a
    ld a, $03
    call func_2772
    call func_1e27
large_foe_end_left_follow:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and a
    call nz, func_0f_6277
    ld a, [giant_pose]
    ld bc, $30D8            ; home
    cp 6
    jr c, .place
    cp 9
    jr z, .place
    ld c, $E1               ; hurt, and any value above 9
    cp 8
    jr nz, .place
    ld bc, $18D0            ; raised
.place:
    xor a
    call func_211e
    call func_2232
    jp func_0f_6557
    .assert $ <= $6277

    .org $6277
; Take request A (1 slam, 2 hold) from local_30 at DE.
func_0f_6277:
    ld h, d
    ld l, hittable_object + obj_state
    inc a
    ld [hl+], a
    ld [hl], 0              ; sub_state
    inc l
    ld [hl], $1E            ; counter
    xor a
    ld [de], a
    ld l, hittable_object + obj_local_37
    ld [hl], $30
    inc l
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 4
    ld a, $D8
    jr z, .left
    ld a, $28
.left:
    ld [hl], a
    ret
    .assert $ <= $6296

    .org $6296
; The slam. The body's hurt poses hold the limb end where it is relative to
; the body, with the phase and the carrying stopped.
large_foe_end_slam:
    ld a, [giant_pose]
    and $FE
    cp 6
    jr z, large_foe_slam_held
    call func_0f_62a5
    jp func_0f_6557
    .assert $ == $62A5
func_0f_62a5:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $62A8
    .dw large_foe_slam_wait, large_foe_slam_rise, large_foe_slam_aim
    .dw large_foe_slam_fall, large_foe_slam_lie, large_foe_slam_return
    .dw large_foe_slam_done
    .assert $ == $62B6
large_foe_slam_held:
    ld h, d
    ld l, hittable_object + obj_local_37
    ld b, [hl]
    inc l
    ld c, [hl]
    xor a
    call func_211e
    jp func_2232
    .assert $ <= $62C5

    .org $62C5
large_foe_slam_wait:
    call count_down
    ret nz
    ld [hl], $14
    ld l, hittable_object + obj_angle
    ld [hl], 0              ; up
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld l, hittable_object + obj_damage
    ld [hl], $F8
    ld a, $74
    call func_0c74
    jr large_foe_slam_next

large_foe_slam_rise:
    call count_down
    jr z, .top
    call func_1fdb
    jp func_0f_6386
.top:
    ld [hl], 6
    jr large_foe_slam_next

; The target is taken four frames before the fall.
large_foe_slam_aim:
    call count_down
    jr z, .fall
    ld a, [hl]
    cp 4
    ret nz
    ld l, hittable_object + obj_local_35
    ld [hl], $A5
    inc l
    ld a, [first_character_record + obj_x]
    ld [hl], a
    ret
.fall:
    ld l, hittable_object + obj_speed
    ld [hl], $78
    ld l, hittable_object + obj_radius_x
    ld [hl], $0E
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    inc a
    call func_2772
    jr large_foe_slam_next

large_foe_slam_fall:
    ld h, d
    ld l, hittable_object + obj_local_35
    call point_and_own_position
    call move_toward_point
    call func_0f_6386
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $A0
    ret c
    ld a, $1E
    ld [screen_shake_timers], a
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld a, $6F
    call func_0c74
    jr large_foe_slam_next

large_foe_slam_lie:
    call count_down
    jr z, .up
    ld a, [hl]
    cp $0A
    ret nz
    ld l, hittable_object + obj_radius_x
    ld [hl], 9
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp func_2772
.up:
    ld l, hittable_object + obj_speed
    ld [hl], $1E
large_foe_slam_next:
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ret

; Home from the body, every x seen 0x50 further right; done only on the
; exact pixel.
large_foe_slam_return:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 4
    ld c, $28
    jr z, .side
    ld c, $78
.side:
    ld a, obj_y
    call func_211e
    ld a, [hl+]
    add a, $30
    ld b, a
    inc l
    ld a, [hl]
    add a, c
    ld c, a
    ld h, d
    ld l, hittable_object + obj_x
    ld a, [hl]
    add a, $50
    ldh [hram_temp + 4], a
    ld e, a
    ld l, hittable_object + obj_y
    ld a, [hl]
    ldh [hram_temp + 5], a
    cp b
    jr nz, .move
    ld a, e
    cp c
    jr z, large_foe_slam_next
.move:
    call move_toward_point
    jp func_0f_6386
    .assert $ <= $6386

    .org $6386
; local_37, local_38 = the limb end's offset from the body record.
func_0f_6386:
    ld a, obj_y
    call func_211e
    ld e, l
    ld a, [de]
    sub [hl]
    ld b, a
    inc l
    inc l
    ld e, l
    ld a, [de]
    sub [hl]
    ld h, d
    ld l, hittable_object + obj_local_38
    ld [hl-], a
    ld [hl], b
    ret
    .assert $ == $639A

; The slam ends (its state is 2): the body learns of it through its counter.
large_foe_slam_done:
    ld h, d
    ld l, e
    dec l
    dec [hl]
    ld l, hittable_object + obj_damage
    ld [hl], $FC
    ld a, obj_counter
    call func_211e
    inc [hl]
    ret
    .assert $ <= $63A9

    .org $63A9
; The hold: the larger, harder box at home until the body's pose is 0.
large_foe_end_hold:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $63AC
    .dw large_foe_hold_start, large_foe_hold_wait
    .assert $ == $63B0
large_foe_hold_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_radius_y
    ld [hl], $0E
    inc l
    ld [hl], $0A
    inc l
    ld [hl], $F8            ; damage
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    add a, 3
    call func_2772
large_foe_hold_wait:
    ld a, [giant_pose]
    and a
    call z, func_0f_63e1
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 4
    ld bc, $30D8
    jr z, .side
    ld bc, $3028
.side:
    xor a
    call func_211e
    jp func_2232
    .assert $ <= $63E1

    .org $63E1
; Back to following with the normal box, damage and animation.
func_0f_63e1:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 1
    ld l, hittable_object + obj_radius_y
    ld [hl], 5
    inc l
    ld [hl], 9
    inc l
    ld [hl], $FC            ; damage
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp func_2772
    .assert $ <= $63F8

    .org $63F8
func_0f_63f8:
    ld a, [de]
    rst $00
    .assert $ == $63FA
    .dw large_foe_end_right_start, large_foe_end_right_follow
    .dw large_foe_end_slam, large_foe_end_hold
    .assert $ == $6402
large_foe_end_right_start:
    ld h, d
    ld l, e
    inc [hl]                ; following from now on
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    inc l
    ld [hl], $65            ; collision_reaction_row
    inc l
    ld [hl], 5              ; radius_y
    inc l
    ld [hl], 9              ; radius_x
    inc l
    ld [hl], $FC            ; damage
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld a, [giant_body_page]
    ld [hl], a
    ld a, $04
    call func_2772
    call func_1e27
large_foe_end_right_follow:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and a
    call nz, func_0f_6277
    ld a, [giant_pose]
    ld bc, $3028            ; home
    cp 6
    jr c, .place
    cp 8
    jr z, .place
    ld c, $31               ; hurt, and any value above 9
    cp 9
    jr nz, .place
    ld bc, $1830            ; raised
.place:
    xor a
    call func_211e
    call func_2232
    jp func_0f_6557
    .assert $ <= $6451

; --- Joints (sub_ids 6-9) ---

    .org $6451
func_0f_6451:
    ld a, [de]
    rst $00
    .assert $ == $6453
    .dw large_foe_joint_6_start, func_0f_6472
    .assert $ == $6457
large_foe_joint_6_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages + 2]    ; the left limb end
    ld [hl+], a
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages]        ; the left anchor
    ld [hl], a
    ld a, $0D
    call func_2772
    call func_1e27
    .assert $ == $6472
; Three quarters of the way, each term rounded down on its own.
func_0f_6472:
    call func_0f_653e
    sra b
    ld a, b
    sra b
    add a, b
    add a, [hl]
    ld e, l
    ld [de], a
    inc l
    inc l
    ld e, l
    sra c
    ld a, c
    sra c
    add a, c
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $648A

func_0f_648a:
    ld a, [de]
    rst $00
    .assert $ == $648C
    .dw large_foe_joint_7_start, func_0f_6472
    .assert $ == $6490
large_foe_joint_7_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages + 3]    ; the right limb end
    ld [hl+], a
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages + 1]    ; the right anchor
    ld [hl], a
    ld a, $0E
    call func_2772
    call func_1e27
    jr func_0f_6472
    .assert $ <= $64AD

    .org $64AD
func_0f_64ad:
    ld a, [de]
    rst $00
    .assert $ == $64AF
    .dw large_foe_joint_8_start, func_0f_64ce
    .assert $ == $64B3
large_foe_joint_8_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages + 2]    ; the left limb end
    ld [hl+], a
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages]        ; the left anchor
    ld [hl], a
    ld a, $0B
    call func_2772
    call func_1e27
    .assert $ == $64CE
; Three eighths of the way, each term rounded down on its own.
func_0f_64ce:
    call func_0f_653e
    sra b
    sra b
    ld a, b
    sra b
    add a, b
    add a, [hl]
    ld e, l
    ld [de], a
    inc l
    inc l
    ld e, l
    sra c
    sra c
    ld a, c
    sra c
    add a, c
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $64EA

func_0f_64ea:
    ld a, [de]
    rst $00
    .assert $ == $64EC
    .dw large_foe_joint_9_start, func_0f_64ce
    .assert $ == $64F0
large_foe_joint_9_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages + 3]    ; the right limb end
    ld [hl+], a
    ld [hl], hittable_object
    inc l
    ld a, [giant_part_pages + 1]    ; the right anchor
    ld [hl], a
    ld a, $0C
    call func_2772
    call func_1e27
    jr func_0f_64ce
    .assert $ <= $650D

    .org $653E
; B, C = the limb end's y, x less the anchor's; HL = the anchor's y.
func_0f_653e:
    ld a, obj_y
    call func_211e
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld a, obj_y
    call func_2122
    ld a, b
    sub [hl]
    ld b, a
    inc l
    inc l
    ld a, c
    sub [hl]
    ld c, a
    dec l
    dec l
    ret
    .assert $ == $6557

; The carry step: a controlled character standing on the limb end (not
; rising, within its width, its feet within a pixel of the top) is held on
; the top and carried by the limb end's x moves, inside x 5-0x9B.
func_0f_6557:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    bit 7, [hl]
    ret z
    ld a, [first_character_record + obj_speed_z + 1]
    rlca
    jr c, func_0f_65bb
    ld l, hittable_object + obj_radius_x
    ld a, [hl]
    add a, 6
    ld b, a
    ld l, hittable_object + obj_x
    ld a, [first_character_record + obj_x]
    sub [hl]
    add a, b
    sla b
    inc b
    cp b
    jr nc, func_0f_65bb
    ld a, [first_character_record + obj_radius_y]
    ld l, hittable_object + obj_radius_y
    add a, [hl]
    add a, 3
    ld b, a
    ld l, hittable_object + obj_y
    ld a, [hl]
    sub b
    ld b, a                 ; the top
    ld a, [first_character_record + obj_y]
    sub b
    inc a
    cp 3
    jr nc, func_0f_65bb
    ld a, d
    ld [player_attached_page], a
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    and a
    jr nz, .carried
    inc [hl]                ; nothing carried in the first frame
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_33
    ld [hl], a
.carried:
    ld a, b
    ld [first_character_record + obj_y], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_33
    sub [hl]
    ld b, a
    ld a, [first_character_record + obj_x]
    add a, b
    ld c, a
    sub 5
    cp $97
    jr nc, func_0f_65bb.remember
    ld a, c
    ld [first_character_record + obj_x], a
    jr func_0f_65bb.remember
    .assert $ <= $65BB

    .org $65BB
func_0f_65bb:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld [hl], 0
.remember:
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_33
    ld [hl], a
    ret
    .assert $ == $65C7

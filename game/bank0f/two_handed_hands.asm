; Id 0x06, the two-handed foe: its hands (sub_id 2 left, 3 right) and the
; six chain links between them and their anchor points (sub_id 4-9). A hand
; moves out, then chooses, attacks or waits while the other hand attacks,
; and roams; the attack token and the loose bits live in the body's
; local_38. A knocked-loose hand bounces about, returns to its anchor and
; moves out again. The links stand on the line from anchor to hand and
; hide while their hand is loose.
;
; The state routines are entered through RST 00 with DE at the state
; field; the pattern steps with DE at sub_state.
    .include "shared_names.inc"
    .bank $0F

; ---- the hands ----

    .org $68CE
func_0f_68ce:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $68D2
    .dw two_hands_left_out, two_hands_move_out, two_hands_left_choose, two_hands_attack
    .dw two_hands_state_0c, two_hands_state_0d, two_hands_loose, two_hands_return
    .dw two_hands_move_out, two_hands_rejoin
    .assert $ == $68E6

two_hands_left_out:
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], $14
    .assert $ == $68EB
; HL in our page, E = the state's offset.
two_hands_out:
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ret
    .assert $ == $68FA

; The last frame of the count moves nothing.
two_hands_move_out:
    call count_down
    jp nz, func_1fdb
    ld l, e
    inc [hl]
    ret
    .assert $ == $6903

; C = the sibling's loose bit. A loose sibling leaves the turn to us; the
; left hand, token free, gives it to an attached right hand that has not
; yet come back from being loose when the character is on the right.
two_hands_left_choose:
    ld c, 4
    .assert $ == $6905
two_hands_choose:
    ld a, obj_local_38
    call func_211e          ; the body's flags
    ld a, [hl]
    and c
    jr nz, .take
    bit 0, [hl]
    jr nz, .wait
    ld a, c
    cp 2
    jr z, .take             ; the right hand
    push hl
    call two_hands_sibling_state
    ld a, [hl]
    pop hl
    cp $10
    jr nc, .take
    ldh a, [player_x_copy]
    cp $78
    jr nc, .wait
.take:
    set 0, [hl]
    ld c, 0
    jr .row
.wait:
    ld c, 3
.row:
    ldh a, [player_y_copy]
    ld b, 0
    cp $58
    jr c, .chosen
    ld b, 2
    cp $70
    jr c, .random
    cp $B0
    jr c, .chosen
.random:
    call func_041a
    and 1
    inc a
    ld b, a
.chosen:
    ld a, b
    add a, c
    ld e, hittable_object + obj_param
    ld [de], a
    ld e, hittable_object + obj_state
    ld a, $0B
    ld [de], a
    inc e
    xor a
    ld [de], a
    ret
    .assert $ <= $6959

    .org $6959
two_hands_attack:
    ld e, hittable_object + obj_param
    ld a, [de]
    ld e, hittable_object + obj_sub_state
    rst $00
    .assert $ == $695F
    .dw two_hands_aimed, two_hands_markers, two_hands_pair, two_hands_wait
    .dw two_hands_roam, two_hands_roam
    .assert $ == $696B

; Pattern 0: to the home point, then one shot raised by 4 pixels.
two_hands_aimed:
    ld a, [de]
    rst $00
    .dw two_hands_go_home, two_hands_aim, two_hands_shoot
    .assert $ == $6973

two_hands_go_home:
    ld bc, $3A60
    call two_hands_side
    jr nc, .left
    ld c, $90
.left:
    call two_hands_to_point
    jp step_sub_state

; Toward (B, C) by speed, and the caller's frame ends there; the return
; comes only once we stand on it, with no move.
two_hands_to_point:
    ld h, d
    ld l, hittable_object + obj_x
    ld a, [hl]
    ldh [hram_temp + 4], a
    cp c
    ld l, hittable_object + obj_y
    ld a, [hl]
    ldh [hram_temp + 5], a
    jr nz, .move
    cp b
    ret z
.move:
    pop hl
    jp move_toward_point
    .assert $ == $6997

two_hands_aim:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], $1E            ; counter
    ld a, 1
    jp func_2772
    .assert $ == $69A2

; No free record loses the shot.
two_hands_shoot:
    call count_down
    jr z, .done
    ld a, [hl]
    cp 8
    ret nz
    ld l, hittable_object + obj_y
    ld a, [hl]
    sub 4
    ld [hl], a
    ld b, $43
    jp new_linked_secondary
.done:
    ld l, hittable_object + obj_y
    ld a, [hl]
    add a, 4
    ld [hl], a
    .assert $ == $69BC
; The token is free again, a waiting sibling is moved on, and the left
; hand goes on at once.
two_hands_end_attack:
    ld a, obj_local_38
    call func_211e
    res 0, [hl]
    call two_hands_sibling_state
    ld a, [hl]
    cp $0B
    jr nz, .own
    ld [hl], $0C
.own:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0C
    call two_hands_side
    ret c
    ld e, hittable_object + obj_state
    jp two_hands_state_0c

; Carry for the right hand.
two_hands_side:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    ret
    .assert $ <= $69E2

; Pattern 1: the character's place taken, then four markers around it,
; the hand raised by 2 pixels around each.
    .org $69E2
two_hands_markers:
    ld a, [de]
    rst $00
    .dw two_hands_markers_start, two_hands_markers_aim, two_hands_markers_drop
    .assert $ == $69EA

two_hands_markers_start:
    ld h, d
    ld l, e
    ld [hl], 1
    inc l
    ld [hl], $28            ; counter
    ld a, 1
    jp func_2772
    .assert $ == $69F6

two_hands_markers_aim:
    call count_down
    ret nz
    ld [hl], $41
    dec l
    inc [hl]                ; sub_state 2
    ldh a, [player_y_copy]
    ld l, hittable_object + obj_local_39
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    ret
    .assert $ == $6A07

two_hands_markers_drop:
    call count_down
    jr z, two_hands_end_attack
    ld a, [hl]
    and $0F
    jr z, .marker
    cp 8
    ret nz
    ld l, hittable_object + obj_y
    inc [hl]
    inc [hl]
    ret
; No free record loses the marker and its companion.
.marker:
    ld l, hittable_object + obj_y
    dec [hl]
    dec [hl]
    call func_3ea7
    ret nz
    ld [hl], $43
    inc l
    ld [hl], 1
    ld e, hittable_object + obj_counter
    ld a, [de]
    and $30
    swap a
    add a, a
    add a, low(hand_marker_offset_table)
    ld c, a
    ld b, high(hand_marker_offset_table)
    ld e, hittable_object + obj_local_39
    ld a, [bc]
    inc c
    push bc
    ld b, a
    ld a, [de]
    add a, b
    ld l, secondary_object + obj_y
    ld [hl], a
    pop bc
    inc e
    ld a, [bc]
    ld b, a
    ld a, [de]
    add a, b
    ld l, secondary_object + obj_x
    ld [hl], a
    call func_3ac6
    ret nz
    ld [hl], 5
    ld bc, $0800
    jp func_2215
    .assert $ <= $6A54

; Pairs of (dy, dx) by the count's second digit: above, left, right, below.
    .org $6A54
hand_marker_offset_table:
    .db $EC, $00, $00, $EC, $00, $14, $14, $00
    .assert high(hand_marker_offset_table) == high($ - 1)

; Pattern 2: two shots 20 frames apart; no free record tries again.
two_hands_pair:
    ld a, [de]
    rst $00
    .dw two_hands_pair_start, two_hands_pair_wait, two_hands_pair_shot
    .assert $ == $6A64

two_hands_pair_start:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], 8              ; counter
    inc l
    ld [hl], 2              ; counter2
    ld a, 1
    jp func_2772
    .assert $ == $6A72

two_hands_pair_wait:
    call count_down
    ret nz
    dec l
    inc [hl]                ; sub_state 2
    ret
    .assert $ == $6A79

two_hands_pair_shot:
    ld b, $43
    call new_linked_secondary
    ret nz
    ld l, secondary_object + obj_sub_id
    ld [hl], 2
    call count_down2
    jp z, two_hands_end_attack
    dec l
    ld [hl], $14            ; counter
    dec l
    dec [hl]                ; sub_state 1
    ret
    .assert $ == $6A8F

; Pattern 3: to the home point, then wait there.
two_hands_wait:
    ld a, [de]
    rst $00
    .dw two_hands_go_home, two_hands_idle
    .assert $ == $6A95
two_hands_idle:
    ret

two_hands_roam:
    call func_0f_6a9f
    call z, func_0f_6cf6
    jp func_1fdb
    .assert $ == $6A9F

; Z when the roaming step has run out.
func_0f_6a9f:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $6AA7

; Roam for 120 frames; after a shot from the home point or a wait there
; the path is drawn afresh.
two_hands_state_0c:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_counter2
    ld [hl], $78
    ld l, hittable_object + obj_param
    ld a, [hl]
    and a
    jr z, .fresh
    cp 3
    jr nz, .animation
.fresh:
    ld l, hittable_object + obj_local_30
    xor a
    ld [hl+], a
    ld [hl], a
.animation:
    xor a
    jp func_2772
    .assert $ == $6AC1

two_hands_state_0d:
    call count_down2
    jr nz, two_hands_roam
    ld l, e
    ld [hl], $0A
    ret
    .assert $ == $6ACA

; Loose: 150 counts on frames with frame_tick bit 0 clear, bouncing off
; the walls every frame.
two_hands_loose:
    ld a, [frame_tick]
    rrca
    jr c, .move
    call count_down
    jr nz, .move
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $28
.move:
    call func_1fdb
    jp bounce_set2
    .assert $ == $6AE1

; Back to the anchor point; there the reaction row, the path and the own
; loose bit are set back.
two_hands_return:
    ld bc, $2476
    call two_hands_side
    jr nc, .left
    ld c, $7A
.left:
    call two_hands_to_point
    ld l, hittable_object + obj_state
    ld [hl], $10
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $0D
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_local_30
    xor a
    ld [hl+], a
    ld [hl], a
    ld bc, $1402
    call two_hands_side
    jr nc, .own
    ld bc, $0C04
.own:
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld a, obj_local_38
    call func_211e
    ld a, [hl]
    xor c
    ld [hl], a
    ret

; HL = the sibling's state: its page is the body's local_31 for the left
; hand, local_30 for the right.
two_hands_sibling_state:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cpl
    add a, obj_local_31 + 2 + 1 ; local_31 + 2 - sub_id, as CPL gave -sub_id - 1
    call func_211e
    ld h, [hl]
    ld l, hittable_object + obj_state
    ret
    .assert $ <= $6B30

; Back from being loose: roam until the sibling chooses or is loose.
    .org $6B30
two_hands_rejoin:
    call two_hands_sibling_state
    ld a, [hl]
    cp $0E
    jr nc, .choose
    cp $0A
    jp nz, two_hands_roam
.choose:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    call two_hands_side
    ret c
    jp two_hands_left_choose

; The rest of a link's hiding: a visible link leaves a puff (none free:
; none); NZ.
two_hands_link_puff:
    ld b, $08
    call nz, func_24af
    or $FF
    ret
    .assert $ <= $6B55

    .org $6B55
func_0f_6b55:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $6B59
    .dw two_hands_right_out, two_hands_move_out, two_hands_right_choose, two_hands_attack
    .dw two_hands_state_0c, two_hands_state_0d, two_hands_loose, two_hands_return
    .dw two_hands_move_out, two_hands_rejoin
    .assert $ == $6B6D

two_hands_right_out:
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], $0C
    jp two_hands_out
    .assert $ == $6B75

two_hands_right_choose:
    ld c, 2
    jp two_hands_choose
    .assert $ == $6B7A

; ---- the chain links ----
; State 8 takes the hand's page from the body, then state 9 follows it at
; m quarters of the way from the anchor point.

    .org $6B7A
func_0f_6b7a:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $6B7E
    .dw two_hands_link3_first, two_hands_link3_follow, two_hands_link_hidden
    .assert $ == $6B84

two_hands_link3_first:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    add a, obj_local_30 - 4
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_related_object2 + 1
    ld [de], a
    dec e
    ld a, hittable_object
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], 4
    .assert $ == $6B9D
two_hands_link3_follow:
    call func_0f_6cb2
    call func_0f_6cbf
    ret nz
    ld a, b
    add a, a
    add a, b
    add a, $24
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    ld a, $76
    jr nc, .left
    ld a, $7A
.left:
    add a, c
    sla c
    add a, c
    ld l, hittable_object + obj_x
    ld [hl], a
    ret
    .assert $ == $6BBF

; Hidden until the hand's loose bit is cleared at its anchor point.
two_hands_link_hidden:
    call func_0f_6cb2
    ld a, obj_local_38
    call func_211e          ; the body's flags
    ld c, 2
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    jr nc, .left
    ld c, 4
.left:
    ld a, [hl]
    and c
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_draw_flags
    ld [hl], $82
    ld bc, 0
    jp two_hands_link1_follow.place
    .assert $ <= $6BE8

    .org $6BE8
func_0f_6be8:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $6BEC
    .dw two_hands_link2_first, two_hands_link2_follow, two_hands_link_hidden
    .assert $ == $6BF2

two_hands_link2_first:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    add a, obj_local_30 - 6
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_related_object2 + 1
    ld [de], a
    dec e
    ld a, hittable_object
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], 4
    .assert $ == $6C0B
two_hands_link2_follow:
    call func_0f_6cb2
    call func_0f_6cbf
    ret nz
    ld a, b
    add a, a
    add a, $24
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    ld a, $76
    jr nc, .left
    ld a, $7A
.left:
    sla c
    add a, c
    ld l, hittable_object + obj_x
    ld [hl], a
    ret
    .assert $ == $6C2B

    .org $6C2B
func_0f_6c2b:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $6C2F
    .dw two_hands_link1_first, two_hands_link1_follow, two_hands_link_hidden
    .assert $ == $6C35

two_hands_link1_first:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    add a, obj_local_30 - 8
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_related_object2 + 1
    ld [de], a
    dec e
    ld a, hittable_object
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], 4
    .assert $ == $6C4E
two_hands_link1_follow:
    call func_0f_6cb2
    call func_0f_6cbf
    ret nz
; The link at (0x24 + B, anchor x + C); a hidden link shows here again.
.place:
    ld a, b
    add a, $24
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    ld a, $76
    jr nc, .left
    ld a, $7A
.left:
    add a, c
    ld l, hittable_object + obj_x
    ld [hl], a
    ret
    .assert $ == $6C6B

    .org $6CB2
; H = the hand's page; a hand whose record is gone takes the link with it,
; and the link's routine ends here.
func_0f_6cb2:
    ld a, 1
    call func_2122          ; the hand's id
    ld a, [hl]
    cp 6
    ret z
    pop hl
    jp func_2e28
    .assert $ == $6CBF

; Hidden as the hand is knocked loose (NZ); else Z, B and C = a quarter of
; the hand's offsets from the anchor, odd sub_ids hanging on the right.
func_0f_6cbf:
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0E
    jr z, .hide
    ld l, hittable_object + obj_y
    ld a, [hl]
    sub $24
    sra a
    sra a
    ld b, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    ld l, hittable_object + obj_x
    ld a, [hl]
    jr nc, .left
    sub 4
.left:
    sub $76
    sra a
    sra a
    ld c, a
    xor a
    ret
; Out of the collision pass and hidden.
.hide:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_draw_flags
    bit 7, [hl]
    res 7, [hl]
    jp two_hands_link_puff
    .assert $ == $6CF6

; ---- the roaming path ----

    .org $6CF6
; A new path of 32 steps, chosen at random, when the old one is done.
func_0f_6cf6:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and $1F
    jr nz, .step
    call func_041a
    and $20
    ld [hl], a
.step:
    ld a, [hl]
    inc [hl]
    add a, low(hand_roam_angle_table)
    ld c, a
    ld b, high(hand_roam_angle_table)
    ld a, [bc]
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld l, hittable_object + obj_local_31
    ld [hl], 6
    ret
    .assert $ == $6D14

hand_roam_angle_table:
    .db $15, $16, $17, $17, $19, $19, $1A, $1B, $05, $06, $07, $07, $09, $09, $0A, $0B
    .db $0B, $0A, $09, $09, $07, $07, $06, $05, $1B, $1A, $19, $19, $17, $17, $16, $15
    .db $08, $08, $09, $09, $0A, $0A, $0B, $0C, $14, $15, $16, $16, $17, $17, $18, $18
    .db $18, $18, $19, $19, $1A, $1A, $1B, $1C, $04, $05, $06, $06, $07, $07, $08, $08
    .assert $ == $6D54

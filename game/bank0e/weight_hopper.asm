; Id 0x7C: a hopping boss beaten with a weight that the pull item drags.
; The placed record (sub_id 0) starts the fight, makes the weight (sub_id 1)
; and the body (sub_id 2), links them both ways and goes. The weight hangs
; until the item first pulls after the body has started, then slides
; toward or away from the controlled character while the item acts; moving
; fast it strikes the body. The body hops after the character, leaps out
; of the view and drops onto the character's cell; its fourth strike
; splits it into pieces (id 0x55) that come back to it later.
    .include "shared_names.inc"
    .bank $0E

    .org $732C
func_0e_732c:
    jr z, .states
    cp 3
    ret c                   ; frozen
    jr z, .defeated
    cp 5
    jr nz, .states          ; a hit runs the states as usual
    call func_275f
    jp knockback_step
; The weight ends only at rest; until then a defeat changes nothing.
.defeated:
    call sub_id_and_state
    dec b
    jr nz, .body
    cp $0A
    jr nz, .states
    call func_24ad          ; nothing when no record is free
    jp func_2e28
.body:
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    and a
    jr z, .sequence         ; the partner is ended on the first frame only
    ld a, 9
    call func_2772
    call clear_health_related
.sequence:
    jp func_0e_450f
    .assert $ <= $7360

    .org $7360
.states:
    call sub_id_and_state
    jr nc, weight_hopper_by_sub_id
    rst $00
    .assert $ == $7366
    .dw func_0e_737d, func_0e_739f, func_0e_73e4, func_0e_73e4
    .dw func_0e_73e4, func_0e_73e4, func_0e_73e4, func_0e_73e4
    .assert $ == $7376
weight_hopper_by_sub_id:
    ld a, b
    dec a
    rst $00
    .assert $ == $7379
    .dw func_0e_73e5, weight_hopper_body_states
    .assert $ == $737D

; The spawner starts the fight; the weight takes the bank number that the
; animation start hands back as its speed, which nothing moves by.
func_0e_737d:
    ld a, b
    and a
    jr nz, .records
    inc a
    ld [de], a
    ld a, $7C
    ld b, $84
    call func_0e_4565
    jr .shown
.records:
    dec a
    jr nz, .body
    ld e, hittable_object + obj_local_3e
    ld a, 8
    ld [de], a
    call func_2772          ; animation 8
.body:
    call start_behaviour
.shown:
    jp func_1e27
    .assert $ <= $739F

    .org $739F
; The weight (the lower free page) and the body, linked both ways; the
; body carries the placement's enabled byte, so its defeat is the room's.
func_0e_739f:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and a
    jp nz, func_2e28
    ld b, 2
    call func_20b5
    ret nz                  ; tried again next frame
    ld b, $7C
    call new_hittable
    ld l, hittable_object + obj_y
    ld [hl], $28
    ld l, hittable_object + obj_x
    ld [hl], $D8
    ld l, hittable_object + obj_z
    ld [hl], $E8
    push hl
    call new_hittable
    inc [hl]
    call func_21fd
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, hittable_object + obj_enabled
    ld [hl], a
    ld l, hittable_object + obj_local_30
    ld [hl], 4
    pop bc
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], b
    ld a, h
    ld h, b
    ld [hl], a
    dec l
    ld [hl], hittable_object
    ld e, hittable_object + obj_counter
    ld a, 1
    ld [de], a
    ret
    .assert $ <= $73E4

    .org $73E4
func_0e_73e4:
    ret
    .assert $ == $73E5

; ---- the weight ----

func_0e_73e5:
    call func_0e_779b
    ld e, hittable_object + obj_state
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $73EE
    .dw func_0e_73f8, func_0e_741b, func_0e_742b, func_0e_7458, func_0e_747a
    .assert $ == $73F8

; Hanging: released by the first pull once the body has begun.
func_0e_73f8:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp 9
    ret c
    ld a, [pull_item_state]
    and 2
    ret z
    ld bc, $0008
    call func_0e_4553
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $28
    jp angle_toward
    .assert $ <= $741B

    .org $741B
; Dropping, walls ignored; it lands 1 pixel up.
func_0e_741b:
    ld c, $10
    call func_1f04
    jp nz, func_1fdb
    dec a
    ld l, hittable_object + obj_z
    ld [hl], a
    ld l, hittable_object + obj_state
    inc [hl]
    ret
    .assert $ == $742B

; At rest: held while the item pulls with the character close.
func_0e_742b:
    call func_0e_7757
    ret c
    .assert $ == $742F

; A pull starts whenever the item acts on a weight with health: toward
; the character, or straight away from it. Carry when it started.
func_0e_742f:
    ld a, [pull_item_state]
    and a
    ret z
    ld e, hittable_object + obj_health
    ld a, [de]
    and a
    ret z
    call angle_toward
    ld a, [pull_item_state]
    bit 1, a
    jr nz, .toward
    ld a, [de]
    xor $10
    ld [de], a
.toward:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_counter
    ld [hl], 0
    ld l, hittable_object + obj_speed
    ld [hl], $50
    scf
    ret
    .assert $ <= $7458

    .org $7458
; Pulled: it speeds up and steers; it glides once the item lets go, the
; character comes close while pulling, or the health is gone.
func_0e_7458:
    call func_0e_7757
    jr c, .glide
    ld e, hittable_object + obj_health
    ld a, [de]
    and a
    jr z, .glide
    ld a, [pull_item_state]
    and a
    jr z, .glide
    call func_0e_7737
    call func_0e_770e
.move:
    call walk_move
    jr .contact
.glide:
    call step_state
.contact:
    jp func_0e_7763
    .assert $ == $747A

; Gliding: one speed row less every 8 frames, no steering; a new pull
; takes over without the near test.
func_0e_747a:
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and a
    jr z, .rest
    dec [hl]
    jr z, .rest
    call func_0e_742f
    ret c
    call func_0e_7740
    jp func_0e_7458.move
.rest:
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_speed
    ld [hl], 0
    ret
    .assert $ <= $7499

; ---- the body ----

    .org $7499
weight_hopper_body_states:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $749D
    .dw func_0e_74b5, func_0e_74d4, func_0e_74f3, func_0e_7528
    .dw func_0e_7554, func_0e_757d, func_0e_75c3, func_0e_75f2
    .dw func_0e_7610, func_0e_762d, func_0e_7675, func_0e_768e
    .assert $ == $74B5

; Waiting out the scene hold; its shadow first, then the fight's music.
func_0e_74b5:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld bc, $0208
    call func_0e_4553
    ret nz
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_counter
    inc [hl]
    ld l, hittable_object + obj_local_31
    ld [hl], 6
    ld a, $2E
    ld [music_playing], a
    jp func_0c74
    .assert $ <= $74D4

    .org $74D4
; Standing; then six hops at the speed of the pieces left.
func_0e_74d4:
    call count_down
    jp nz, func_275f
    inc [hl]
    inc l
    ld [hl], 6
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    ld hl, weight_hopper_hop_speeds - 1
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
    .assert $ <= $74ED

    .org $74ED
; Hop speed by pieces left, 1 to 6.
weight_hopper_hop_speeds:
    .db $46, $3C, $32, $28, $1E, $1E
    .assert $ == $74F3

; A hop: toward the character in one of eight directions, turned by a
; random eighth either way or sent straight back.
func_0e_74f3:
    call count_down
    ret nz
    ld l, e
    inc [hl]
    ld bc, $FE80
    call func_2358
    call angle_toward
    call func_042f
    and 3
    ld hl, weight_hopper_hop_turns
    rst $10
    ld a, [de]
    add a, 2
    and $1C
    add a, [hl]
    and $1F
    ld [de], a
    ld a, $98
    call func_0c74
    ld a, 4
    call func_2772
    jp func_1e1e
    .assert $ <= $7524

    .org $7524
weight_hopper_hop_turns:
    .db $FC, $00, $04, $10
    .assert $ == $7528

; In the air off the walls; on landing the next hop, or the crouch.
func_0e_7528:
    ld c, $0C
    call func_1f04
    jr z, .landed
.air:
    call bounce_set1
    jp func_1fdb
.landed:
    ld a, $85
    call func_0c74
    call func_1e27
    ld h, d
    ld l, hittable_object + obj_counter2
    dec [hl]
    ld bc, $100A
    ld a, 1
    jr nz, .set
    ld bc, $0C0C
    inc a
.set:
    dec l
    ld [hl], b              ; counter
    dec l
    dec l
    ld [hl], c              ; state
    jp func_2772
    .assert $ == $7554

; Crouching, then the leap.
func_0e_7554:
    call count_down
    jr z, .leap
    ld a, [hl]
    sub 4
    ret nz
    jp func_2772            ; animation 0
.leap:
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $32
    ld bc, $FC00
    call func_2358
    ld a, $98
    call func_0c74
    call angle_toward
    call func_1e1e
    ld a, 3
    jp func_2772
    .assert $ <= $757D

    .org $757D
; Leaping: out of the view it hides; a leap that tops out inside the view
; falls back and slides after the character on the ground until something
; else ends the state.
func_0e_757d:
    ld c, $10
    call func_1f04
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_z
    add a, [hl]
    ld hl, camera_y
    sub [hl]
    cp $B0
    jp nc, weight_hopper_above_view
    ld h, d
    ld l, hittable_object + obj_speed_z
    ld a, [hl+]
    or [hl]
    jr nz, .steer
    ld [hl], 2
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld a, 4
    call func_2772
.steer:
    ld a, [frame_tick]
    and 3
    jr nz, .move
    call func_1e52
    call func_1f92
.move:
    jp func_0e_7528.air
    .assert $ <= $75B7

    .org $75B7
; Drop speed_z high byte and the counter value of the aim, by pieces left.
weight_hopper_drops:
    .db $02, $0A, $02, $12, $02, $14, $01, $1C, $01, $1E, $01, $26
    .assert $ == $75C3

; Hidden above the view: the aim at the player record's cell, then the
; drop. Before the aim the height is left alone.
func_0e_75c3:
    call count_down
    jp z, weight_hopper_drop
    ld a, [hl]
    inc l
    sub [hl]
    jr z, .aim
    ret nc
    ld c, $10
    call height_above_view
    ret nz                  ; too high to follow the view: aim again
.aim:
    push de
    ld de, first_character_record + obj_y
    call func_2059
    pop de
    call func_2089
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], b
    ld l, hittable_object + obj_x
    ld [hl], c
    ret

; In the free bytes after func_0e_75c3. Z when page H holds a piece of the
; split, enabled and of id 0x55 (L on its id): a page of an earlier, larger
; split may since hold another object, which is no piece to rejoin.
weight_hopper_piece:
    ld l, hittable_object
    ld a, [hl+]
    and a
    jr z, .gone
    ld a, [hl]
.gone:
    cp $55
    ret
    .assert $ <= $75F2

    .org $75F2
; Dropping; it stands again where it lands.
func_0e_75f2:
    ld c, $20
    call func_1f04
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    ld [hl], $77
    ld l, hittable_object + obj_damage
    ld [hl], $FC
    ld a, $85
    call func_0c74
    call func_1e27
    xor a
    jp func_2772
    .assert $ == $7610

; Struck by the weight.
func_0e_7610:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $2D
    ld l, hittable_object + obj_knockback_counter
    ld [hl], $12
    ld a, 5
    jp func_2772
    .assert $ == $762D

; Recoiling; then back on its feet, or split into the pieces it has left
; once all of them fit. The page of the piece made n-th from the end goes
; to offset 0x32 + n.
func_0e_762d:
    call count_down
    jp nz, func_275f
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and a
    jr nz, weight_hopper_recover
    inc [hl]                ; a split that cannot be made is tried again
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld b, a
    call func_20b5
    ret nz
    ld a, [de]
.piece:
    ldh [hram_temp + 1], a
    ld b, $55
    call new_hittable
    call func_21fd
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld l, hittable_object + obj_local_31
    ld [hl], a
    ldh a, [hram_temp + 1]
    add a, hittable_object + obj_local_32
    ld e, a
    ld a, h
    ld [de], a
    ldh a, [hram_temp + 1]
    dec a
    jr nz, .piece
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $A0
    ld l, hittable_object + obj_local_31
    ld a, [hl+]
    ld [hl], a
    jp func_1e39
    .assert $ <= $7675

    .org $7675
; Split: 160 steps, one every fourth frame; then it shows at its leader.
func_0e_7675:
    ld a, [frame_tick]
    and 3
    ret nz
    call count_down
    ret nz
    ld [hl], $19
    ld l, e
    inc [hl]
    call func_0e_76e4
    ld a, 6
    call func_2772
    jp func_1e27
    .assert $ == $768E

; Re-forming until every piece is back or gone.
func_0e_768e:
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and a
    jr z, .joined
    dec [hl]
    jr nz, .joined
    ld a, 7
    call func_2772
.joined:
    ld e, hittable_object + obj_local_32
    ld a, [de]
    and a
    ret nz
    ld a, $C0
    call func_0c74
    ld e, hittable_object + obj_local_30
    ld a, 4
    ld [de], a
    .assert $ == $76AC
weight_hopper_recover:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    ld [hl], $69
    xor a
    jp func_2772

; Out of the top of the view: hidden, out of the collision pass, with the
; drop's speed and aim for the pieces left.
weight_hopper_above_view:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_z
    ld [hl], 0
    call func_1e39
    ld e, hittable_object + obj_local_31
    ld a, [de]
    add a, a
    ld hl, weight_hopper_drops - 2
    rst $10
    ld a, [hl+]
    ld e, hittable_object + obj_speed_z + 1
    ld [de], a
    dec e
    xor a
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_counter2
    ld [de], a
    ret
    .assert $ <= $76E4

    .org $76E4
; The first piece still there leads; every piece on the split's pages
; follows it. The search for the leader has no bound of its own.
func_0e_76e4:
    ld e, hittable_object + obj_local_33
.find:
    ld a, [de]
    ld h, a
    inc e
    call weight_hopper_piece
    jr nz, .find
    ld b, h
    ld e, hittable_object + obj_local_33
.link:
    ld a, [de]
    ld h, a
    call weight_hopper_piece
    jr nz, .next
    ld l, hittable_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld [hl], b
.next:
    inc e
    ld a, e
    cp hittable_object + obj_local_38 + 1
    jr nz, .link
    ld h, b
    ld l, hittable_object + obj_state
    ld [hl], $0C
    jp func_222f
    .assert $ <= $770E

; ---- the weight's helpers ----

    .org $770E
; Every fourth frame: toward the character (or away from it while the
; item pushes), snapping when within two steps.
func_0e_770e:
    ld a, [frame_tick]
    and 3
    ret nz
    call func_1e52
    ld b, a
    ld a, [pull_item_state]
    bit 1, a
    ld a, b
    jr nz, .toward
    xor $10
.toward:
    ld b, a
    ld e, hittable_object + obj_angle
    ld a, [de]
    sub b
    add a, 2
    cp 5
    ld a, b
    jp nc, func_1f92
    ld [de], a
    ret
    .assert $ <= $7737

    .org $7737
func_0e_7737:
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    cp $28
    jr nc, func_0e_7740
    inc [hl]
    .assert $ == $7740
func_0e_7740:
    ld e, hittable_object + obj_counter
    ld a, [de]
    rrca
    rrca
    rrca
    and 7
    ld hl, weight_hopper_pull_speeds
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
    .assert $ == $7751
weight_hopper_pull_speeds:
    .db $0A, $14, $28, $3C, $46, $50
    .assert $ == $7757

; Carry while the item pulls with the player record within 12 pixels.
func_0e_7757:
    ld a, [pull_item_state]
    and 2
    ret z
    ld c, 12
    jp func_1f60
    .assert $ <= $7763

    .org $7763
; A fast weight strikes a body that takes collisions, is not flashing and
; is on or just above the ground; the strike is counted at once.
func_0e_7763:
    ld e, hittable_object + obj_speed
    ld a, [de]
    cp $3C
    ret c
    ld a, obj_invincible_counter
    call func_211e
    ld a, [hl]
    and a
    ret nz
    ld l, hittable_object + obj_collision_flags
    bit 7, [hl]
    ret z
    ld l, hittable_object + obj_z
    ld a, [hl]
    dec a
    cp $F5
    ret c
    call func_1d18          ; H kept
    ret nc
    ld l, hittable_object + obj_local_30
    dec [hl]
    ld l, hittable_object + obj_state
    ld [hl], $10
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    push hl
    call func_1e62          ; from the weight to the body
    pop hl
    ld l, hittable_object + obj_knockback_angle
    ld [hl], a
    ld a, $63
    jp func_0c74
    .assert $ == $779B

; Drawn in front of the body while above it on the screen.
func_0e_779b:
    ld a, obj_y
    call func_211e
    ld e, l
    ld a, [de]
    cp [hl]
    jp c, func_1e30
    jp func_1e27
    .assert $ <= $77A9

; ---- tail in free room ----

    .org $7FE0
; The drop from above the view, harder while it falls.
weight_hopper_drop:
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_damage
    ld [hl], $F8
    jp func_1e1e
    .assert $ <= $7FED

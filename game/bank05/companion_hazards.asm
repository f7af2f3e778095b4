; The companions' ledges, hazards and respawn (D = the record's page): the
; ledge-jump start and its step, the fall into a hazard, the pull to the
; hole's centre, the end of the fall and the respawn at the saved place.
    .include "shared_names.inc"
    .bank 5

; Z when a ledge jump starts (state 7): straight input along the motion,
; both points of the leading edge blocked (not the top one), and a ledge
; tile there whose drop is the motion.
    .org $4717
func_05_4717:
    ld a, [player_input_angle]
    ld c, a
    and $E7
    ret nz
    ld h, d
    ld l, obj_angle
    ld a, [hl]
    cp c
    ret nz
    call func_05_44d4
    cp $03
    jr z, .edge
    cp $0C
    jr z, .edge
    cp $30
    ret nz
.edge:
    ld hl, companion_ledge_offsets
    call func_05_44aa       ; B = the tile
    ld a, b
    cp $DD
    jr nz, .list
    ld a, $10               ; 0xDD drops down in every room type
    jr .angle
.list:
    ld hl, ledge_tile_table
    call func_1ddd
    jr nc, .none
.angle:
    ld h, d
    ld l, obj_angle
    cp [hl]
    ret nz
    ld a, $80
    ld [player_airborne], a
    ld bc, $FD40
    call func_2358          ; HL on the record
    ld l, obj_speed
    ld [hl], $50
    ld l, obj_state
    ld [hl], 7
    inc l
    ld [hl], 0
    inc l
    ld [hl], $14            ; counter
    inc l
    ld [hl], 0              ; counter2
    xor a
    ret
.none:
    or d
    ret
    .assert $ <= $4771
    .org $4771
companion_ledge_offsets:
    .db $FA, $00, $00, $04, $08, $00, $00, $FB
    .assert $ == $4779

; 20 frames of wind-up (carry; Z on the last, with the sound), then the
; flight without walls (no carry, NZ).
    .org $48F8
func_05_48f8:
    ld h, d
    ld l, obj_counter
    ld a, [hl]
    and a
    jr z, .fly
    dec [hl]
    scf
    ret nz
    ld a, $53
    call func_0c74
    xor a
    scf
    ret
.fly:
    call func_2a36
    call func_1fdb
    ld c, $40
    call func_1f04
    or d
    ret
    .assert $ == $4917

; Carry and A = the hazard's value when the record fell in (state 4); H = D
; when it did not.
    .org $459F
func_05_459f:
    call func_21cb
    ld h, d
    ret nc
    ld b, a
    ld l, obj_state
    ld [hl], 4
    inc l
    xor a
    ld [hl+], a
    ld [hl], a              ; counter
    ld l, obj_id
    ld a, [hl]
    cp $0C
    jr z, .quiet            ; the swimmer falls in without a sound
    ld [screen_exit_lock], a
    ld a, $87
    call func_0c74
.quiet:
    ld a, b
    scf
    ret
    .assert $ <= $45BF

; A quarter pixel a frame toward the centre of the hole's cell; Z when
; there.
    .org $4665
func_05_4665:
    ld h, d
    ld l, obj_local_3d
    ld a, [hl]
    and a
    jr z, .pull
    xor a
    ret
.pull:
    ld bc, $0500
    call func_1423
    ld c, l
    call func_208a
    ld h, d
    ld e, 0                 ; the moves
    ld l, obj_x
    ld a, c
    call .step
    ld l, obj_y
    ld a, b
    call .step
    ld a, e
    and a
    ret
; HL = the coordinate, A = its target.
.step:
    cp [hl]
    ret z
    inc e
    dec l                   ; the fraction
    ld a, [hl]
    jr c, .down
    add a, $40
    ld [hl+], a
    ret nc
    inc [hl]
    ret
.down:
    sub $40
    ld [hl+], a
    ret nc
    dec [hl]
    ret
    .assert $ <= $46AB

; Back at the saved player place, or at the parked or saved position where
; that place will not do; a ridden companion costs the rider 2.
    .org $46AB
func_05_46ab:
    xor a
    ld [screen_exit_lock], a
    ld hl, player_state_request
    ld [hl+], a
    ld [hl], a              ; and its first argument
    call func_2ad1
    ld bc, $0500
    call func_1423
    cp $20
    jr nz, .test
    ld hl, parked_object_position
    call .place
.test:
    call func_1475
    jr nz, .saved
    ld h, d
    ld l, obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    call func_05_4471
    jr c, .saved
    call func_21cb
    jr nc, .control
.saved:
    ld hl, saved_position
    call .place
    ld hl, player_position_copy
    ld [hl], b
    inc l
    ld [hl], c
.control:
    ld h, d
    ld l, obj_state
    ld [hl], 1
    ld a, [controlled_object_page]
    rra
    jr nc, .free
    ld [hl], 5
    ld hl, first_character_record + obj_damage_taken
    ld [hl], $FE
    ld l, obj_invincible_counter
    ld [hl], $40
.free:
    ld h, d
    ld l, obj_sub_state
    xor a
    ld [hl], a
    ld l, obj_local_3d
    ld [hl], a
    ld l, obj_collision_flags
    res 7, [hl]
    ret
; y, x from HL; B, C = them.
.place:
    ld e, obj_y
    ld a, [hl+]
    ld [de], a
    ld b, a
    ld e, obj_x
    ld a, [hl]
    ld [de], a
    ld c, a
    ret
    .assert $ <= $4717

; The fall animation; carry once it has ended and the record is back.
    .org $491F
func_05_491f:
    call func_2a36
    ld e, obj_anim_param
    ld a, [de]
    rla
    ret nc
    call func_05_46ab
    scf
    ret
    .assert $ <= $492C

; Id 0x7B: a heavy boss of three records that the placed one (sub_id 0)
; makes: the body (1), a wide hitbox riding one pixel above it (2) and a
; grabber hanging on it (3). The body follows the controlled character
; unseen above the view and drops once it comes near, then walks the room
; changing between a posture that can be hit and one that cannot, and
; lunges when the character is just below it while the grabber reaches
; out, seizes the character and slams it. With the grabber gone the body
; walks at random and lets out up to five id-0x46 records.
    .include "shared_names.inc"
    .bank $0E

    .org $6CE3
func_0e_6ce3:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr nz, .hit
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp z, func_0e_713e
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    cp $80
    jp nz, func_0e_7168
; The end of a part's fall: the body, if it lives, goes on to its next
; phase.
    ld a, obj_health
    call func_211e
    ld a, [hl]
    and a
    jr z, .gone
    ld [hl], 10
    ld l, hittable_object + obj_state
    inc [hl]
    inc l
    ld [hl], 0
.gone:
    jp func_27ca
.idle:
    ret
; The grabber flashes with the body; a touch while the reach can catch is
; the catch.
.hit:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jr nz, .grabber
    ld a, obj_id
    call func_2122
    ld a, [hl]
    cp $7B
    jr nz, .run
    ld l, hittable_object + obj_invincible_counter
    ld e, l
    ld a, [de]
    ld [hl], a
    jr .run
.grabber:
    cp 2
    jr nz, .run
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    and $7F
    cp 4
    jr nc, .run
    ld e, hittable_object + obj_collision_reaction_row
    ld a, [de]
    cp $60
    jr nz, .run
    ld e, hittable_object + obj_local_30
    ld a, 1
    ld [de], a
.run:
    call sub_id_and_state
    jr nc, .roles
    rst $00
    .dw func_0e_6d5d, func_0e_6d69, func_0e_6ce3.idle, func_0e_6ce3.idle
    .dw func_0e_6ce3.idle, func_0e_6ce3.idle, func_0e_6ce3.idle, func_0e_6ce3.idle
.roles:
    ld a, b
    dec a
    rst $00
    .assert $ == $6D57
    .dw func_0e_6d9d, func_0e_6f64, func_0e_6f91
    .assert $ == $6D5D

func_0e_6d5d:
    ld a, b
    and a
    jp nz, start_behaviour  ; the parts: speed = sub_id
    inc a
    ld [de], a
    ld a, $7B               ; B = 0: no palette header
    call func_0e_4565
    .assert $ == $6D69

; The split, once three records are free: body, hitbox, grabber, in rising
; pages; the hitbox and the grabber take their places themselves.
func_0e_6d69:
    ld b, 3
    call func_20b5
    ret nz
    ld b, $7B
    call new_hittable
    ld c, h
    call func_21fd
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, e
    ld [hl], a
    ld e, 2
    call func_0e_6d91
    inc e
    call func_0e_6d91
    ld a, h
    ld h, c
    ld l, hittable_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld [hl], a
    jp func_2e28
    .assert $ == $6D91

; A part of id B, sub_id E, linked to the body on page C; a record is free.
func_0e_6d91:
    call new_hittable
    ld [hl], e
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    ret
    .assert $ <= $6D9D

    .org $6D9D
; The body, with DE on its state.
func_0e_6d9d:
    ld a, [de]
    sub 8
    rst $00
    .dw .marker, .hidden, .drop, dropping_boss_landed, .phase_one, dropping_boss_phase_two
; Its shadow marker first, as long as no secondary record is free.
.marker:
    ld bc, $0208
    call func_0e_4553
    ret nz
    ld a, 9
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5E
    ld l, hittable_object + obj_counter
    ld [hl], 30
    ld l, hittable_object + obj_local_31
    ld [hl], 2
    ld c, 8
    jp height_above_view
; Above the view, after the character; the drop test every 30 frames.
.hidden:
    call count_down
    jr nz, .follow
    ld [hl], 30
    ld c, 40
    call func_1f60
    jr nc, .follow
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld a, obj_draw_flags
    call func_2122
    set 7, [hl]
    call func_1e1e          ; draw_flags 0x81
    ld c, 8
    call height_above_view
.follow:
    call angle_toward_straight
    call func_0e_70c7
    call func_1fdb
    ld h, d
    ld l, hittable_object + obj_x
    ld a, [hl]
    cp $20
    jr nc, .not_left
    ld [hl], $20
.not_left:
    cp $D1
    ret c
    ld [hl], $D0
    ret
; Falling in; the landing pose from seven pixels up.
.drop:
    ld c, $10
    call func_1f04
    jr z, .down
    ld a, [de]
    cp $F9
    ret c
    ld a, 2
    jp func_0e_6eb7
.down:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_counter
    ld [hl], 60
    ld a, $2E
    ld [music_playing], a
    call func_0c74
    ld a, $81
    call func_0c74
    ld a, 40
    call func_24a7
    jp func_1e30            ; draw_flags 0x83
.phase_one:
    call func_0e_718f
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw dropping_boss_pause, .walk, dropping_boss_lunge, dropping_boss_missed, dropping_boss_holding
; A walk, or the lunge when the character is just below and the last
; attack has cooled down.
.walk:
    call func_275f
    call count_down2
    jr nz, func_0e_6e82
    ld a, [first_character_record + obj_y]
    ld l, hittable_object + obj_y
    sub [hl]
    cp $28
    jr nc, func_0e_6e82
    ld a, [first_character_record + obj_x]
    ld l, hittable_object + obj_x
    sub [hl]
    add a, $18
    cp $25
    jr nc, func_0e_6e82
    ld l, hittable_object + obj_sub_state
    ld [hl], 2
    ld l, hittable_object + obj_counter
    ld [hl], 31
    ld l, hittable_object + obj_speed
    ld [hl], $78
    ld a, obj_health
    call func_2122
    ld a, [hl]
    and a
    jr z, .lunge
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
.lunge:
    ld a, 9
    jp func_0e_6eb7
    .assert $ <= $6E82

    .org $6E82
; A step of the walk; at its end a pause.
func_0e_6e82:
    call func_0e_70d4
    call count_down
    ret nz
    ld l, hittable_object + obj_sub_state
    dec [hl]
    call func_042f
    and 7
    ld hl, dropping_boss_pauses
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ret

; The first walk after a pause.
dropping_boss_pause:
    call count_down
    ret nz
    ld l, e
    inc [hl]
    call func_0e_71db
    jp dropping_boss_phase_two.walk_start

dropping_boss_hold:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 4
    ld a, $0A
    jp func_0e_6eb7
    .assert $ <= $6EB7

    .org $6EB7
func_0e_6eb7:
    ld e, hittable_object + obj_direction
    ld [de], a
    jp func_2772

; The lunge: a step in each frame whose entry says so, until its hold
; entry; then holding the caught character, or a pause.
dropping_boss_lunge:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    cp $FF
    jr z, .end
    and $7F
    ret z
    jp func_0e_7240
.end:
    ld a, [first_character_record + obj_state]
    cp $0D
    jr z, dropping_boss_hold
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 3
    ld l, hittable_object + obj_counter
    ld [hl], 20
    ret

dropping_boss_missed:
    ld a, [first_character_record + obj_state]
    cp $0D
    jr z, dropping_boss_hold
    call count_down
    ret nz
    ld [hl], 1
    ld l, hittable_object + obj_counter2
    ld [hl], 40
    jr dropping_boss_holding.rest

dropping_boss_holding:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    rla
    ret nc
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], 60
.rest:
    ld l, hittable_object + obj_sub_state
    ld [hl], 0
    ld l, hittable_object + obj_local_31
    ld [hl], 2
    ret

; Without the grabber: walks at random, or lets out id-0x46 records while
; fewer than five live.
dropping_boss_phase_two:
    call func_0e_718f
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .decide, .walk, .spawning
.decide:
    call func_042f
    and 3
    jr nz, .random_walk
    ld h, d
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    cp 5
    jr nc, .random_walk
    ld l, hittable_object + obj_sub_state
    ld [hl], 2
    ld l, hittable_object + obj_counter
    ld [hl], 1
    ld a, $0B
    jp func_0e_6eb7
.random_walk:
    call angle_random_straight
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 1
.walk_start:
    call func_0e_7211
    call func_0e_722c
    jp func_0e_70c7
.walk:
    call func_275f
    jp func_0e_6e82
; The pose's entry decides before the tick; its hold entry starts a walk.
.spawning:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    cp $FF
    jr nz, .try
    call .random_walk
    jr .tick
.try:
    and $7F
    jr z, .tick
    call count_down
    call z, func_0e_727e
.tick:
    jp func_275f
    .assert $ <= $6F64

    .org $6F64
; The hitbox: collisions on, then riding above the body until it dies.
func_0e_6f64:
    ld a, [de]
    sub 8
    rst $00
    .dw .start, .ride
.start:
    ld a, 9
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, obj_id
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_local_30
    ld [de], a
.ride:
    ld a, obj_health
    call func_211e
    ld a, [hl]
    and a
    jp z, func_2e28
    ld bc, $FF00
    jp func_2232
    .assert $ <= $6F91

    .org $6F91
; The grabber, with DE on its state.
func_0e_6f91:
    ld a, [de]
    sub 8
    rst $00
    .dw .hidden, .with_body, .rest, dropping_boss_pulled_back
    .dw dropping_boss_reach_start, dropping_boss_reach, dropping_boss_waiting, dropping_boss_slam
.hidden:
    ld a, 9
    ld [de], a
    call func_1e1e          ; draw_flags 0x81
    call func_1e39
    ld a, $0C
    jp func_2772
; Falls with the body once its drop starts; at rest beside it once landed.
.with_body:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp 10
    ret c
    jr nz, .landed
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp $F9
    jr nc, .low
    ld bc, $F806
    jp func_2232
.low:
    ld a, $0D
    call func_2772
    jp func_0e_7001
.landed:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5F
    ld l, hittable_object + obj_z
    ld [hl], 0
    jp func_1e27            ; draw_flags 0x82
.rest:
    call func_0e_72ad
    call func_0e_7125
    call func_0e_7001
    jp func_275f
    .assert $ <= $6FF3

    .org $6FF3
func_0e_6ff3:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5F
    ld a, $0D
    call func_2772
    .assert $ == $7001
func_0e_7001:
    ld bc, $08FA
; At the body + B, C.
.place:
    ld a, obj_y
    call func_211e
    jp func_2232

dropping_boss_reach_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], 0
    ld a, $0F
    call func_2772
    ld a, $74
    call func_0c74
    jp func_0e_72e7

; The reach: open to a catch from the entry with bit 0 on; a catch starts
; the hold at once.
dropping_boss_reach:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    bit 7, a
    jr z, .reaching
    ld e, hittable_object + obj_local_30
    ld a, [de]
    dec a
    jp nz, func_0e_6ff3
    call func_0e_72ea
    jr dropping_boss_catch
.reaching:
    rra
    jr nc, .placed
    ld h, d
    ld l, e
    dec [hl]
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $60
.placed:
    call func_0e_72e7
    ld e, hittable_object + obj_local_30
    ld a, [de]
    dec a
    ret nz
dropping_boss_catch:
    ld a, $10
    call func_2772
    ld hl, first_character_record + obj_local_30
    xor a
    ld [hl+], a
    ld [hl], $0D
    ld l, obj_collision_flags
    res 7, [hl]
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 14
    ld l, hittable_object + obj_anim_param
    ld [hl], 8
; The character at the grabber's y, its x + 2 and its z.
.carry:
    ld hl, first_character_record
    ld bc, $0002
    jp func_2215

; Holding until the body holds too.
dropping_boss_waiting:
    ld a, obj_sub_state
    call func_211e
    ld a, [hl]
    cp 4
    jr nz, .hold
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_anim_param
    ld [hl], 0
    ret
.hold:
    call func_0e_72e7
    jr dropping_boss_catch.carry

; Two slams, then the character is thrown off.
dropping_boss_slam:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    bit 7, a
    jp nz, func_0e_6ff3
    bit 2, a
    jr z, .slam
    bit 4, a
    jr z, .place
    res 4, a
    ld [de], a
    ld hl, first_character_record + obj_sub_state
    ld [hl], 2
    ld l, obj_collision_flags
    set 7, [hl]
.place:
    jp func_0e_730c
.slam:
    bit 4, a
    jr z, .frame
    res 4, a
    ld [de], a
    ld a, $6F
    call func_0c74
    ld a, 20
    call func_24a7
    ld hl, first_character_record + obj_invincible_counter
    ld [hl], 10
    ld l, obj_damage_taken
    ld [hl], $FA
.frame:
    call func_0e_7303
    jr dropping_boss_catch.carry
    .assert $ <= $70C7

    .org $70C7
func_0e_70c7:
    ld h, d
    ld l, hittable_object + obj_angle
    bit 3, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ret z
    ld [hl], $3C
    ret
    .assert $ == $70D4

; A wall ahead turns the walk back.
func_0e_70d4:
    ld e, hittable_object + obj_angle
    ld a, [de]
    and $18
    rrca
    rrca
    ld hl, dropping_boss_probes
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    call func_14a5
    jr z, func_0e_70f5
    ld e, hittable_object + obj_angle
    ld a, [de]
    xor $10
    ld [de], a
    .assert $ == $70F5
; No step down at the bottom; footsteps every 8 or 16 frames.
func_0e_70f5:
    ld e, hittable_object + obj_angle
    ld a, [de]
    sub 9
    cp 15
    jr nc, .move
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $98
    jr nc, .sound
.move:
    call func_1fdb
.sound:
    ld e, hittable_object + obj_angle
    ld a, [de]
    and 8
    ld b, 7
    jr nz, .mask
    ld b, 15
.mask:
    ld a, [frame_tick]
    and b
    ret nz
    ld a, $A3
    jp func_0c74
    .assert $ == $711D
; y, x of the point probed ahead: up, right, down, left.
dropping_boss_probes:
    .db -9, 0, 0, 24, 8, 0, 0, -25
    .assert $ <= $7125

    .org $7125
; Collisions off while the character is near straight above.
func_0e_7125:
    ld e, hittable_object + obj_health
    ld a, [de]
    and a
    ret z
    call func_1e52
    add a, 6
    and $1F
    cp 13
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ret c
    set 7, [hl]
    ret
    .assert $ <= $713E

    .org $713E
; The body's defeat: its first frame knocks out every id-0x46 record and
; the grabber, which then goes without a fall.
func_0e_713e:
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    and a
    jr z, .sequence
    ld hl, object_records + hittable_object + obj_id
.scan:
    ld a, [hl]
    cp $46
    call z, clear_health_at
    ld l, hittable_object + obj_id
    inc h
    bit 5, h                ; past page 0xDF
    jr z, .scan
    ld a, obj_id
    call func_2122
    ld a, [hl]
    cp $7B
    jr nz, .sequence
    call clear_health_at
    ld l, hittable_object + obj_anim_param
    ld [hl], $80
.sequence:
    jp func_0e_450f
    .assert $ == $7168

; A part knocked off: up and away to the left, falling.
func_0e_7168:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and a
    jr z, .fall
    ld [hl], 0
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld l, hittable_object + obj_angle
    ld [hl], 24
    ld bc, $FF20
    call func_2358
    ld a, $11
    call func_2772
.fall:
    ld c, $0A
    call func_1f04
    call func_1fdb
    jp func_275f
    .assert $ == $718F

; The posture: the timer runs in walking frames only; the body can be hit
; only in the entries that say so.
func_0e_718f:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    dec a
    jr nz, .collisions
    ld h, d
    ld l, hittable_object + obj_local_30
    dec [hl]
    jr nz, .collisions
    call func_042f
    and $30
    ld b, a
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    cp 2
    ld a, b
    jr nz, .period
    add a, $A0
.period:
    dec l
    ld [hl+], a
    ld a, [hl]
    xor 4
    ld [hl], a
    ld b, a
    ld l, hittable_object + obj_counter
    ld a, [hl]
    add a, 24
    ld [hl], a
    ld l, hittable_object + obj_angle
    ld a, [hl]
    cp 16
    ld a, b
    jr c, .facing
    add a, 2
.facing:
    ld l, hittable_object + obj_direction
    ld [hl], a
    dec a
    call func_2772
.collisions:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    rla
    jp c, func_0e_7125
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ret
    .assert $ <= $71DB

    .org $71DB
; Where the next walk goes: up from low in the room, now and then at
; random, else toward the character by the larger axis.
func_0e_71db:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld b, 0
    cp $60
    jr nc, .angle
    call func_041a
    and 7
    jp z, angle_random_straight
    ld a, [first_character_record + obj_y]
    sub [hl]
    cp $20
    jr c, .across
    cp $E0
    jr nc, .across
    cp $80
    jr nc, .angle
    ld b, 16
    jr .angle
.across:
    ld l, hittable_object + obj_x
    ld a, [first_character_record + obj_x]
    cp [hl]
    ld b, 24
    jr c, .angle
    ld b, 8
.angle:
    ld l, hittable_object + obj_angle
    ld [hl], b
    ret
    .assert $ == $7211

; The walk's length, shorter across the room.
func_0e_7211:
    call func_042f
    and 3
    ld hl, dropping_boss_walks
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_angle
    bit 3, [hl]
    jr z, .length
    sub 32
.length:
    ld l, hittable_object + obj_counter
    ld [hl], a
    ret
    .assert $ == $7228
dropping_boss_walks:
    .db $60, $70, $80, $50
    .assert $ == $722C

; The walking animation of the posture and the half of the circle; started
; only when it changes.
func_0e_722c:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    ld l, hittable_object + obj_angle
    bit 4, [hl]
    jr z, .same
    add a, 2
.same:
    ld l, hittable_object + obj_direction
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $7240

; A step of the lunge: aimed on the first, turned back on the sixteenth.
func_0e_7240:
    call count_down
    ret z
    ld a, [hl]
    cp 15
    jr z, .back
    cp 30
    call z, func_0e_725a
    jr .step
.back:
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
.step:
    jp func_0e_70f5
    .assert $ <= $725A

    .org $725A
; Down, slanted toward the side of the character when it is more than six
; pixels off the grabber.
func_0e_725a:
    ld a, obj_x
    call func_2122
    ld a, [first_character_record + obj_x]
    sub [hl]
    add a, 6
    ld b, $10
    cp $0D
    jr c, .aim
    ld b, $0E
    cp $86
    jr c, .aim
    ld b, $12
.aim:
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld a, $BB
    jp func_0c74
    .assert $ <= $727E

    .org $727E
; HL on counter: seven frames to the next try; an id-0x46 record while
; fewer than five live. The random sub_id is drawn before the record.
func_0e_727e:
    ld [hl], 7
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    cp 5
    ret nc
    call func_042f
    and 3
    ld c, a
    ld b, $46
    call new_hittable
    ret nz
    ld [hl], c
    call func_21fd
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld h, d
    ld l, hittable_object + obj_local_32
    inc [hl]
    ld a, $62
    jp func_0c74
    .assert $ == $72A5
dropping_boss_pauses:
    .db 5, 15, 15, 25, 25, 25, 35, 35
    .assert $ <= $72AD

    .org $72AD
; Pulled back when the character, well below the body, has just put out
; an item record of a flagged kind.
func_0e_72ad:
    ld hl, item_reaction_flags
    ld a, [hl]
    and $F0
    ret z
    ld a, obj_y
    call func_211e
    ld a, [first_character_record + obj_y]
    sub [hl]
    cp $2C
    ret c
    ld hl, player_side_records + obj_id
.scan:
    ld a, [hl]
    cp $1A
    jr nc, .pull
    inc h
    bit 5, h                ; past page 0xDF
    jr z, .scan
    ret
.pull:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_counter
    ld [hl], 60
    ld a, $0E
    call func_2772
    .assert $ == $72DC
func_0e_72dc:
    ld bc, $07FF
    jp func_0e_7001.place
    .assert $ <= $72E7

    .org $72E7
; At the body + the pair at offset anim_param (or A) of the reach table.
func_0e_72e7:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    .assert $ == $72EA
func_0e_72ea:
    ld hl, dropping_boss_reach_offsets
    rst $10
.pair:
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    jp func_0e_7001.place
    .assert $ <= $72F9

    .org $72F9
dropping_boss_reach_offsets:
    .db 8, -6, 5, -13, -3, -13, -17, -8, 9, -5
    .assert $ == $7303

; DE on anim_param: the held character's frame, then the grabber's place.
func_0e_7303:
    ld a, [de]
    ld hl, dropping_boss_held_frames
    rst $10
    ld a, [hl]
    ld [first_character_record + obj_local_31], a
    .assert $ == $730C
func_0e_730c:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    and 3
    ld hl, dropping_boss_slam_offsets
    rst $18
    jr func_0e_72ea.pair

dropping_boss_pulled_back:
    call count_down
    jp z, func_0e_6ff3
    jr func_0e_72dc
    .assert $ <= $7320

    .org $7320
dropping_boss_held_frames:
    .db $0D, $0E, $0F, $0E
dropping_boss_slam_offsets:
    .db 8, -6, -3, -13, -17, -8, 5, -13
    .assert $ == $732C

; Tails in free room at the end of the bank.
    .org $7F50
; The body after landing: 60 frames, then the first phase with 45 walking
; frames of the posture that can be hit.
dropping_boss_landed:
    call count_down
    ret nz
    ld [hl], 1
    ld l, hittable_object + obj_local_30
    ld [hl], 45
    ld l, e
    inc [hl]
    ret
    .assert $ <= $7F60

; Id 0x74: a boss made of a body and a side part that rides beside it. The
; placed record (sub_id 0) starts the fight and splits into the body
; (sub_id 1) and the side part (sub_id 2). The body drops in, then rests
; and attacks in turn: a wobble and two charges, a wobble and a run along
; one of two paths, or three jumps to the top or bottom edge each followed
; by a charge. The side part shows, and can be hit, only while the body
; rests; its hits go to the body.
    .include "shared_names.inc"
    .bank $0E

    .org $5150
func_0e_5150:
    jr z, .states
    ld c, a
    cp 3
    ret c                   ; frozen
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    ld a, c
    jr nz, .part
    cp 3
    jr nz, .states
; The defeat step runs every frame of the sequence; its state byte 10 goes
; only into the side part while it is still there.
    ld a, obj_id
    call three_pattern_side_state
    ld a, [hl]
    cp 11
    jr nc, .sequence
    ld [hl], 10
.sound:
    ld a, $D1
    call func_0c74
.sequence:
    jp func_0e_450f
.late:
    dec b
    jp z, func_0e_51e8
    jp func_0e_542e
; A hit goes on to the linked body; the spawner has none.
.part:
    cp 4
    jr nz, .states
    ld a, obj_invincible_counter
    call three_pattern_body
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    ld [hl], a
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp 9
    jr nz, .health
    ld l, hittable_object + obj_counter
    ld [hl], $1C            ; a shorter rest
.health:
    ld e, hittable_object + obj_health
    ld a, [de]
    ld l, e
    ld [hl], a
    and a
    jr nz, .states
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
.states:
    call sub_id_and_state
    jr nc, .late
    rst $00
    .assert $ == $51A6
    .dw func_0e_51b6, func_0e_51c5, func_0e_51e7, func_0e_51e7
    .dw func_0e_51e7, func_0e_51e7, func_0e_51e7, func_0e_51e7
    .assert $ == $51B6

func_0e_51b6:
    ld a, 1
    ld [de], a
    ld a, b
    and a
    jp nz, start_behaviour
    ld a, $74               ; B = 0: no palette header
    jp func_0e_4565
    .assert $ <= $51C5
    .org $51C5

; The split, once two records are free; neither is counted as an enemy.
func_0e_51c5:
    ld b, 2
    call func_20b5
    ret nz
    ld b, $74
    call new_hittable
    ld c, h                 ; the body
    call new_hittable
    inc [hl]                ; the side part
    ld b, h
    ld l, hittable_object + obj_related_object
    ld a, hittable_object
    ld [hl+], a
    ld [hl], c
    ld h, c
    ld l, hittable_object + obj_related_object2
    ld [hl+], a
    ld [hl], b
    call func_21fd
    jp func_2e28
    .assert $ == $51E7

func_0e_51e7:
    ret
    .assert $ == $51E8

; The body from state 8 on; attacks by pattern with DE on state.
func_0e_51e8:
    ld a, [de]
    sub 8
    cp 3
    jp c, .states
    call func_0e_54b5
    ld h, d
    ld l, hittable_object + obj_local_35
    ld a, [hl]
    ld e, hittable_object + obj_state
    rst $00
    .assert $ == $51FA
    .dw func_0e_52bc, func_0e_52fd, func_0e_5374
.states:
    rst $00
    .assert $ == $5201
    .dw func_0e_5207, func_0e_5266, func_0e_5292
    .assert $ == $5207

; The intro.
func_0e_5207:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $520A
    .dw func_0e_5210, func_0e_5229, func_0e_524c
    .assert $ == $5210

; The shadow marker first (retried while none is free); then from above
; the view.
func_0e_5210:
    ld bc, $0108
    call func_0e_4553
    ret nz
    call height_above_view  ; C = 8 still
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5B
    ld a, 2
    call func_0e_5512
    jp func_1e1e
    .assert $ == $5229

func_0e_5229:
    ld c, $18
    call func_232b
    jr nz, .tick
    jr nc, .bounce
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], $5A
    xor a
    call func_0e_5512
    ld a, $2D
    ld [music_playing], a
    call func_0c74
.bounce:
    ld a, $8F
    call func_0c74
.tick:
    jp func_275f
    .assert $ == $524C

func_0e_524c:
    call count_down
    jr z, .done
    ld a, [hl]
    cp $46
    ld a, $D1
    call z, func_0c74
    jr .tick
.done:
    dec l
    xor a
    ld [hl-], a
    ld [hl], 11
    call func_0e_556f
.tick:
    jp func_275f
    .assert $ == $5266

; The rest: 30 frames standing, then wandering; an aim freeze holds the
; count and turns the body toward the aim instead.
func_0e_5266:
    call count_down
    jr nz, .running
    inc l
    ld a, [hl-]
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 10
    dec a
    jr z, .tick
    ld l, hittable_object + obj_speed
    ld [hl], $78
    ld a, 2
    ld l, hittable_object + obj_counter2
    ld [hl], a              ; two jumps
    jp func_0e_5512
.running:
    ld a, [hl]
    cp $96
    jr nc, .tick
    call func_0e_554a
    call bounce_set1
    call func_1fdb
.tick:
    jp func_275f
    .assert $ == $5292

; The end of a rest: none, or two jumps toward the middle of the room.
func_0e_5292:
    call count_down
    jr z, .attack
    ld c, $12
    call func_1f04
    jp nz, func_0e_5523
    ld a, $8F
    call func_0c74
    call count_down2
    jr z, .attack
    dec l
    ld [hl], $F0
    ld bc, $FE40
    call func_2358
    jr func_0e_5266.tick
.attack:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    jp func_0e_556f
    .assert $ == $52BC

; Pattern 0: a wobble, then two charges at the player.
func_0e_52bc:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $52BF
    .dw func_0e_52c5, func_0e_52d6, func_0e_52ec
    .assert $ == $52C5

func_0e_52c5:
    call object74_attack_start
    ld [hl], 30
    ld a, 3
    call func_0e_5512
    jr func_0e_52d6
    .assert $ <= $52D6
    .org $52D6

func_0e_52d6:
    call count_down
    jp nz, func_0e_557b
    ld [hl], 120
    inc l
    ld [hl], 2
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $46
    jp object74_aim
    .assert $ <= $52EC
    .org $52EC

func_0e_52ec:
    call count_down
    jp nz, func_0e_5365
    ld [hl], 45
    inc l
    dec [hl]
    jp z, func_0e_54c6
    jp object74_aim
    .assert $ <= $52FD
    .org $52FD

; Pattern 1: a wobble, then a run along a path of legs.
func_0e_52fd:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5300
    .dw func_0e_5306, func_0e_531b, func_0e_5345
    .assert $ == $5306

func_0e_5306:
    call object74_attack_start
    ld [hl], 15
    ld l, hittable_object + obj_speed
    ld [hl], $78
    ld a, 3
    call func_0e_5512
    jr func_0e_531b
    .assert $ <= $531B
    .org $531B

func_0e_531b:
    call object74_wobble_count
    ret nz
    dec l
    inc [hl]
    call func_042f
    and 1
    add a, a
    add a, low(object74_path_table)
    ld l, a
    ld h, high(object74_path_table)
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld e, hittable_object + obj_angle
    ld [de], a
    ld a, [hl+]
    ld e, hittable_object + obj_local_38
    ld [de], a
    jr func_0e_5339
    .assert $ == $5339

; counter = the leg at HL; local_31, local_32 = the byte after it.
func_0e_5339:
    ld a, [hl+]
    ld e, hittable_object + obj_counter
    ld [de], a
    ld e, hittable_object + obj_local_31
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $5345

func_0e_5345:
    call count_down
    jr nz, func_0e_5365
    ld l, hittable_object + obj_local_31
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl]
    inc a
    jp z, func_0e_54c6      ; the path's end
    call object74_turn
    jr func_0e_5365

; In the free bytes after func_0e_5345. HL on the linked body's field A for
; the hit it takes over. The spawner, whose link is 0, passes nothing on:
; the writes would land on page 0x00, the cartridge's RAM switch.
three_pattern_body:
    call func_211e
    and a                   ; the link's page
    ret nz
    add sp, 2               ; the caller's return dropped
    jp func_0e_5150.states
    .assert $ <= $5365
    .org $5365

; Walls and moves act on the true position; the body is drawn off it.
func_0e_5365:
    call func_0e_5563
    call bounce_set1
    call func_1fdb
    call func_0e_556f
    jp func_0e_557b
    .assert $ == $5374

; Pattern 2: three jumps to an edge, each with a charge after it, then a
; jump in place.
func_0e_5374:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5377
    .dw func_0e_5383, func_0e_5393, func_0e_53cd, func_0e_53ed
    .dw func_0e_540f, func_0e_541f
    .assert $ == $5383

func_0e_5383:
    call object74_attack_start
    inc l
    ld [hl], 4
    ret
object74_wobble_count:
    call func_0e_557b
    jp count_down
    .assert $ <= $5393
    .org $5393

func_0e_5393:
    ld bc, $FE80
    call func_2358
    call count_down2
    jr nz, .jump
    ld l, hittable_object + obj_sub_state
    ld [hl], 5
    ret
.jump:
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $64
    ld l, hittable_object + obj_counter2
    ld a, [hl]
    ld e, a
    add a, low(object74_edge_y_table - 1)
    ld c, a
    ld b, high(object74_edge_y_table)
    ld a, [bc]
    ld l, hittable_object + obj_local_36
    ld [hl+], a
    ldh a, [player_x_copy]
    cp $18
    jr nc, .low
    ld a, $18
.low:
    cp $D8
    jr c, .high
    ld a, $D8
.high:
    ld [hl], a
    ld a, e
    and 1
    inc a
    jp func_0e_5512
    .assert $ <= $53CD
    .org $53CD

func_0e_53cd:
    ld c, $12
    call func_1f04
    jp nz, func_0e_5518
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], 30
    ld l, hittable_object + obj_counter2
    ld a, [hl]
    rrca
    ld a, $10               ; down on an odd count, up on an even one
    jr c, .odd
    xor a
.odd:
    ld l, hittable_object + obj_angle
    ld [hl], a
    jp func_0e_5229.bounce
    .assert $ <= $53ED
    .org $53ED

; The wait before a charge: its last 19 frames at double rate.
func_0e_53ed:
    call count_down
    jr nz, .wait
    dec l
    inc [hl]
    ld a, $BB
    jr .sound
.wait:
    ld a, [hl]
    cp 20
    jr nc, .tick
    call func_275f
    ld a, [frame_tick]
    and 7
    jr nz, .tick
    ld a, $6B
.sound:
    call func_0c74
.tick:
    jp func_275f
    .assert $ == $540F

; The charge: two steps a frame until a wall stops one.
func_0e_540f:
    call func_275f
    call walk_move
    call nz, walk_move
    ret nz
    ld e, hittable_object + obj_sub_state
    ld a, 1
    ld [de], a
    ret
    .assert $ == $541F

func_0e_541f:
    ld c, $12
    call func_1f04
    jr nz, func_0e_53ed.tick
    ld a, $8F
    call func_0c74
    jp func_0e_54c9
    .assert $ <= $542E
    .org $542E

; The side part from state 8 on.
func_0e_542e:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5432
    .dw func_0e_543a, func_0e_5449, func_0e_5496, func_0e_54a4
    .assert $ == $543A

func_0e_543a:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_radius_y
    ld [hl], 3
    inc l
    ld [hl], 8
    ld a, 4
    jp func_2772
    .assert $ <= $5449
    .org $5449

; Shown beside the body while it rests, on a side picked anew each time it
; shows again.
func_0e_5449:
    call func_275f
    ld a, obj_local_30
    call func_211e
    ld a, [hl]
    and a
    jr z, .shown
    ld h, d
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
.shown:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    dec a
    jr nz, .place
    ld [hl], a
    call func_041a
    rrca
    ld bc, object74_side_table
    jr nc, .row
    ld c, low(object74_side_table + 3)
.row:
    ld a, [bc]
    ld l, hittable_object + obj_local_31
    ld [hl+], a
    inc c
    ld a, [bc]
    ld [hl], a
    inc c
    ld a, [bc]
    call func_2772
.place:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld b, [hl]
    inc l
    ld c, [hl]
    xor a
    call func_211e
    call func_2232
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e27
    .assert $ <= $5496
    .org $5496

; The body is defeated: a hidden side part goes at once, a shown one
; flickers with the body until it is gone.
func_0e_5496:
    ld h, d
    ld l, hittable_object + obj_draw_flags
    bit 7, [hl]
    jp z, func_2e28
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, e
    inc [hl]
    .assert $ == $54A4

func_0e_54a4:
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $74
    jp nz, func_2e28
    ld l, hittable_object + obj_draw_flags
    ld a, [hl]
    ld h, d
    ld [hl], a
    ret
    .assert $ == $54B5

; The hum of patterns 0 and 1.
func_0e_54b5:
    ld e, hittable_object + obj_local_35
    ld a, [de]
    cp 2
    ret z
    ld a, [frame_tick]
    and 7
    ret nz
    ld a, $6D
    jp func_0c74
    .assert $ == $54C6

; The end of an attack: the next pattern, never the same twice running,
; and the rest before it (two jumps to the middle before pattern 1).
func_0e_54c6:
    call func_0e_5563
    .assert $ == $54C9
func_0e_54c9:
    ld bc, $1F01
    call random_masked
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld l, hittable_object + obj_local_35
    ld a, [hl]
    add a, a
    add a, c
    add a, low(object74_next_pattern_table)
    ld c, a
    ld b, high(object74_next_pattern_table)
    ld a, [bc]
    ld [hl], a
    dec a
    jr nz, .other
    ld bc, $FE20
    call func_2358
    ld bc, $78F0
    jr .rest
.other:
    ld bc, $B401
.rest:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    inc l
    ld [hl], 0
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    xor a
    jp func_0e_5512
; The start of every pattern: sub_state 1 and the larger radii; HL ends on
; counter.
object74_attack_start:
    ld h, d
    ld l, hittable_object + obj_radius_y
    ld a, 9
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ret
    .assert $ <= $5512
    .org $5512

; local_30 tells the side part which animation the body shows.
func_0e_5512:
    ld e, hittable_object + obj_local_30
    ld [de], a
    jp func_2772
    .assert $ == $5518

func_0e_5518:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_local_36
    call point_and_own_position
    jr object74_steer
    .assert $ == $5523

func_0e_5523:
    call func_275f
    ld bc, $3878            ; the middle of the room
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    ldh [hram_temp + 5], a
    inc l
    ld a, [hl]
    ldh [hram_temp + 4], a
    .assert $ == $5533

; Toward (B, C); within 2 pixels on both axes it snaps onto the point.
object74_steer:
    ldh a, [hram_temp + 4]
    sub c
    add a, 2
    cp 5
    jp nc, move_toward_point
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    jp nc, move_toward_point
    jp object74_snap
    .assert $ == $554A

func_0e_554a:
    ld a, [aim_freeze]
    and a
    jr z, .wander
    ld h, d
    ld l, hittable_object + obj_counter
    inc [hl]
    jp reaim
.wander:
    ld a, [frame_tick]
    and $3F
    ret nz
    jp angle_random
    .assert $ <= $5563
    .org $5563

; y, x = the true position.
func_0e_5563:
    ld h, d
    ld l, hittable_object + obj_local_33
    ld a, [hl+]
    ld c, [hl]
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], c
    ret
    .assert $ <= $556F
    .org $556F

; The true position = y, x.
func_0e_556f:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld c, [hl]
    ld l, hittable_object + obj_local_33
    ld [hl+], a
    ld [hl], c
    ret
    .assert $ <= $557B
    .org $557B

; Drawn at the true position plus the offset of the animation's frame.
func_0e_557b:
    call func_275f
    call func_0e_5563
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    add a, low(object74_wobble_offsets)
    ld c, a
    ld b, high(object74_wobble_offsets)
    ld l, hittable_object + obj_y
    ld a, [bc]
    add a, [hl]
    ld [hl+], a
    inc l
    inc c
    ld a, [bc]
    add a, [hl]
    ld [hl], a
    ret
    .assert $ == $5594

object74_wobble_offsets:
    .db $04, $04, $04, $FC, $FC, $FC, $FC, $04
    .assert $ == $559C
object74_side_table:
    .db $F6, $10, $04
    .db $F6, $F0, $05
    .assert $ == $55A2
object74_next_pattern_table:
    .db $01, $02
    .db $00, $02
    .db $00, $01
    .assert $ == $55A8
object74_edge_y_table:
    .db $1C, $94, $1C
    .assert $ == $55AB
object74_path_table:
    .dw object74_path_a, object74_path_b
    .assert $ == $55AF
object74_path_a:
    .db $10, $F8
    .db $0A, $07, $05, $0E, $0A, $1B, $14, $28, $1E, $32, $21, $3B, $25, $FF
    .assert $ == $55BF
object74_path_b:
    .db $0C, $02
    .db $40, $07, $07, $07, $26, $0B, $0C, $0C, $2D, $05, $05, $05, $2D, $0A, $0A, $0A
    .db $46, $FF
    .assert $ == $55D3

; Tails in free room.
    .org $7F80
object74_snap:
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], b
    ld l, hittable_object + obj_x
    ld [hl], c
    ret
; The next leg turns the heading by the path's step.
object74_turn:
    ld e, hittable_object + obj_local_38
    ld a, [de]
    ld c, a
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, c
    and $1F
    ld [de], a
    jp func_0e_5339
object74_aim:
    call angle_toward
    jp func_275f
    .assert $ <= $7FA0

; HL on the side part's state byte for the body's defeat step, from its
; id. A hidden side part deletes itself at the body's defeat: in a block
; that no longer holds id 0x74 the state byte is tested as before, and
; sound 0xD1 comes as before, but no 10 is written there.
    .org $7FAE
three_pattern_side_state:
    call func_2122
    ld a, [hl+]
    inc l
    inc l
    cp $74
    ret z
    ld a, [hl]
    cp 11
    ret nc                  ; the caller's test: no sound either
    add sp, 2               ; the caller's return dropped
    jp func_0e_5150.sound
    .assert $ <= $7FC0

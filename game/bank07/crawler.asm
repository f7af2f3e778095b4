; Id 0x0D, the crawler: put down in front of the controlled character, it
; crawls and scans the pages' hittable records for one of its target ids,
; pauses, charges, and ends in the blast it shares with id 3. Where height
; lies in y it walks the floor and climbs walls and ceilings instead. Its
; fuse of 180 runs ends any state in the blast.
    .include "shared_names.inc"
    .bank 7

    .org $5031
; The fuse, the blast, the bounds, then the state by the kind of room.
func_07_5031:
    call func_07_52ac
    ld e, player_object + obj_state
    ld a, [de]
    cp $FF
    jp z, func_07_5402
    call func_215d
    jp nc, func_2c29
    call func_229b
    ld a, [room_properties]
    bit 5, a
    jr nz, .side_view
    ld c, $20
    call func_07_4a4a
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5055
object0d_state_table:
    .dw func_07_5079, func_07_50af, func_07_50b8, func_07_50c5, func_07_50d0
func_07_5031.side_view:
    ld e, player_object + obj_local_32
    ld a, [de]
    and a
    jr nz, func_07_5031.clinging ; no gravity on a wall
    ld c, $18
    call func_07_4b24
    jp c, func_2c29
func_07_5031.clinging:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5071
object0d_gravity_state_table:
    .dw func_07_50de, func_07_50ed
    .db low(func_07_50fc)
body_07_5076:
    .db high(func_07_50fc)
    .dw func_07_5104
    .assert $ == $5079

; The set-up: one from the count, the scan from page 0xD0 with its first
; size, the fuse, the facing of the controlled character, the place.
func_07_5079:
    call func_07_497b
    call func_179c
    ld h, d
    ld l, player_object + obj_state
    inc [hl]
    ld l, player_object + obj_counter
    ld [hl], $10
    inc l
    ld [hl], $B4            ; counter2, the fuse
    ld l, player_object + obj_velocity_y_high
    ld [hl], $14            ; the crawling speed
    ld l, player_object + obj_radius_y
    ld a, $18
    ld [hl+], a
    ld [hl], a
    ld l, player_object + obj_local_30
    ld [hl], $D0
    inc l
    ld [hl], $08            ; turns clockwise
    ld a, [first_character_record + obj_direction]
    add a
    add a
    add a
    ld l, player_object + obj_angle
    ld [hl-], a
    ld [hl], $FF            ; the facing is chosen anew
    call func_07_5220
    jp func_07_526b
    .assert $ <= $50AF

    .org $50AF
; In the air after the set-up: crawls without scanning until it lands.
func_07_50af:
    ld e, player_object + obj_z
    ld a, [de]
    rla
    jr c, func_07_50b8.crawl
    call func_23a5
    .assert $ == $50B8
; Scanning one page a run, else crawling.
func_07_50b8:
    call func_07_52c3
    ret z
.crawl:
    call func_07_5117
.push:
    call func_07_4bdf
    jp func_07_49c1
    .assert $ == $50C5

; The pause after a target was taken: only the push tiles work on it.
func_07_50c5:
    call func_2391
    jp nz, func_07_4bdf
    ld [hl], $0A
    call func_23a5
    .assert $ == $50D0
; The charge, aimed every eighth frame, until it reaches the target.
func_07_50d0:
    call func_07_52b7
.blast:
    jp c, func_07_52b0
    call func_07_510f
    jr func_07_50b8.push
    .assert $ <= $50DE

    .org $50DE
; The set-up where height lies in y: it never starts up or down.
func_07_50de:
    call func_07_5079
    ld e, player_object + obj_angle
    ld a, [de]
    bit 3, a
    ret nz
    add $08
    ld [de], a
    jp func_07_5220
    .assert $ == $50ED

; Crawling and scanning at the slow speed.
func_07_50ed:
    ld e, player_object + obj_speed
    ld a, $14
    ld [de], a
    call func_07_52c3
    ret z
    call func_07_5181
.animate:
    jp func_07_49c1
    .assert $ == $50FC

; The pause, without the animation.
func_07_50fc:
    call func_2391
    ret nz
    jp func_07_526b.pause_over
    .assert $ <= $5104

    .org $5104
; The charge where height lies in y.
func_07_5104:
    call func_07_52b7
    jr c, func_07_50d0.blast
    call func_07_5179
    jr func_07_50ed.animate
    .assert $ <= $510F

    .org $510F
; Aimed every eighth frame, then a step.
func_07_510f:
    ld a, [frame_tick]
    and $07
    call z, func_07_51fe
    .assert $ == $5117
; A step: the way ahead, the height under gravity 0x18, the move.
func_07_5117:
    call func_07_5122
    ld c, $18
    call func_1f04
    jp func_1fdb
    .assert $ == $5122

; Turns at 0x10, 0x15 and 0xFF ahead; any other tile slows it to the
; speed paired with its own, with a hop when the speed drops.
func_07_5122:
    ld e, player_object + obj_angle
    call func_07_515a
    ld h, d
    ld l, player_object + obj_velocity_y_high
    ld e, [hl]
    jr z, .own_speed
    cp $10
    jr z, .turn
    cp $15
    jr z, .turn
    inc a
    jr z, .turn
    ld hl, $6270            ; bounce_speed_list
    call func_1dc4
    jr .speed
.own_speed:
    ld a, e
.speed:
    ld h, d
    ld l, player_object + obj_speed
    cp [hl]
    ld [hl], a
    ret nc
    ld bc, $FF80
    jp func_2358
.turn:
    ld l, player_object + obj_local_31
    ld a, [hl]
    ld l, player_object + obj_angle
    add [hl]
    and $18
    ld [hl], a
    jp func_07_5220
    .assert $ <= $515A

    .org $515A
; The collision byte ahead in the direction field E holds: Z when free;
; HL its cell, B and C the point.
func_07_515a:
    ld a, [de]
    rrca
    rrca
    ld hl, object0d_probe_offsets
    rst $10
    ld e, player_object + obj_y
    ld a, [de]
    add [hl]
    ld b, a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add [hl]
    ld c, a
    jp func_14a5
    .assert $ <= $5171

    .org $5171
; By the direction: dy, dx of the point looked at.
object0d_probe_offsets:
    .db $FC, $00
    .db $02, $03
    .db $06, $00
    .db $02, $FC
    .assert $ == $5179

; Aimed every eighth frame, then the crawl.
func_07_5179:
    ld a, [frame_tick]
    and $07
    call z, func_07_523b
    .assert $ == $5181
func_07_5181:
    call func_07_5187
    jp func_1fdb
    .assert $ == $5187

; On walls and ceilings: a wall met climbs, 0xFF turns back; clinging, the
; end of the surface lets go, a corner turns it round the next face.
func_07_5187:
    ld e, player_object + obj_local_32
    ld a, [de]
    and a
    jr nz, .clinging
    ld e, player_object + obj_angle
    call func_07_515a
    ret z
    inc a
    ld h, d
    ld l, player_object + obj_angle
    ld a, [hl]
    jr nz, .wall
    xor $10                 ; 0xFF: back
    ld [hl], a
    jr .facing
.wall:
    ld [hl], $00            ; up it
    ld l, player_object + obj_local_32
    ld [hl], $01
    inc l
    ld [hl], a              ; local_33: into the wall
    jr .facing
.clinging:
    ld e, player_object + obj_local_33
    call func_07_515a
    jr nz, .surface
    ld h, d
    ld l, player_object + obj_local_33
    ld a, [hl]
    and a
    jr nz, .let_go
    ld l, player_object + obj_angle
    ld a, [hl]
    ld l, player_object + obj_local_33
    ld [hl], a
.let_go:
    ld l, player_object + obj_angle
    ld [hl], a
    ld l, player_object + obj_local_32
    xor a
    ld [hl+], a
    inc l
    ld [hl], a              ; local_34
    ld l, player_object + obj_speed_z
    ld [hl+], a
    ld [hl], a
    ld l, player_object + obj_direction
    ld [hl], $FF
    jr .facing
.surface:
    ld e, player_object + obj_angle
    call func_07_515a
    ret z
    ld h, d
    ld l, player_object + obj_angle
    ld b, [hl]
    ld l, player_object + obj_local_33
    ld a, [hl]
    xor $10
    ld l, player_object + obj_angle
    ld [hl], a
    and b
    bit 3, a
    jr z, .keep
    ld l, player_object + obj_local_32
    ld [hl], $00            ; both level: walking again
.keep:
    ld l, player_object + obj_local_33
    ld [hl], b
    inc l
    ld a, b
    cp $01
    sbc a
    and $01                 ; came up a wall: under the ceiling
    ld [hl], a
.facing:
    jr func_07_5220
    .assert $ <= $51FE

    .org $51FE
; Aim at the target: the nearest of the four directions, turning from the
; side the target lies on.
func_07_51fe:
    ld a, obj_y
    call func_2122
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    call func_1e62
    ld c, a
    add $04
    and $18
    ld e, player_object + obj_angle
    ld [de], a
    sub c
    bit 4, a
    ld a, $08
    jr nz, .clockwise
    ld a, $F8
.clockwise:
    ld e, player_object + obj_local_31
    ld [de], a
    jr func_07_5220
    .assert $ == $5220

    .org $5220
; A new animation when the direction changed: 0-3 by it, 4 and 5 upside
; down.
func_07_5220:
    ld h, d
    ld l, player_object + obj_angle
    ld a, [hl-]
    cp [hl]
    ret z
    ld [hl], a
    rrca
    rrca
    rrca
    ld l, player_object + obj_local_34
    bit 0, [hl]
    jr z, .start
    cp $01
    ld a, $04
    jr z, .start
    inc a
.start:
    jp func_07_49ca
    .assert $ <= $523B

    .org $523B
; Aim where height lies in y: level stays level, upright stays upright.
func_07_523b:
    ld a, obj_y
    call func_2122
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    call func_1e62
    ld b, a
    ld h, d
    ld l, player_object + obj_angle
    bit 3, [hl]
    jr z, .upright
    and $10
    add $08
    jr .set
.upright:
    sub $08
    and $10
.set:
    ld [hl], a
    jr func_07_5220
; The tail of the placement: on a 0x0F cell, the controlled character's
; own place.
func_07_526b.own_place:
    ld hl, first_character_record + obj_y
    ld e, player_object + obj_y
    ld a, [hl+]
    ld [de], a
    inc l
    inc e
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ <= $526B

    .org $526B
; In front of the controlled character by its facing (other offsets from
; map group 6 on).
func_07_526b:
    ld hl, object0d_place_offsets_a
    ld a, [map_group]
    cp $06
    jr c, .table
    ld l, low(object0d_place_offsets_b)
.table:
    ld a, [first_character_record + obj_direction]
    add a
    rst $10
    ld a, [first_character_record + obj_y]
    add [hl]
    ld e, player_object + obj_y
    ld [de], a
    inc hl
    ld a, [first_character_record + obj_x]
    add [hl]
    ld e, player_object + obj_x
    ld [de], a
    call func_149b
    cp $0F
    ret nz
    jr .own_place
; The tail of the pause where height lies in y.
.pause_over:
    ld [hl], $0A
    call func_23a5
    jp func_07_5104
    .assert $ <= $529C

    .org $529C
; By the controlled character's facing: dy, dx.
object0d_place_offsets_a:
    .db $F4, $00
    .db $02, $0C
    .db $0C, $00
    .db $02, $F4
object0d_place_offsets_b:
    .db $00, $00
    .db $02, $0C
    .db $00, $00
    .db $02, $F4
    .assert $ == $52AC

; The fuse: at 0 the blast, whose start returns to our caller.
func_07_52ac:
    call func_2396
    ret nz
    .assert $ == $52B0
func_07_52b0:
    xor a
    ld e, player_object + obj_counter2
    ld [de], a
    jp func_07_543c
    .assert $ == $52B7

; Carry when the target has no health left or is touched.
func_07_52b7:
    ld a, obj_health
    call func_2122
    ld a, [hl]
    and a
    scf
    ret z
    jp func_1d18
    .assert $ == $52C3

; The hittable record of page local_30: taken when it is there, visible,
; of a target id and inside the scan box: Z. Else the next page, the box
; growing at each new sweep: NZ.
func_07_52c3:
    ld e, player_object + obj_local_30
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_enabled
    ld a, [hl]
    and a
    jr z, .next
    ld l, hittable_object + obj_draw_flags
    bit 7, [hl]
    jr z, .next
    ld l, hittable_object + obj_id
    ld a, [hl]
    push hl
    ld hl, object0d_target_ids
    call func_0205
    pop hl
    jr z, .next
    call func_1d18
    jr nc, .next
    ld b, h
    ld h, d
    ld l, player_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld [hl], b
    ld l, player_object + obj_radius_y
    ld a, $06
    ld [hl+], a
    ld [hl], a
    ld l, player_object + obj_counter
    ld [hl], $0C
    ld l, player_object + obj_velocity_y_high
    ld [hl], $46            ; the charging speed
    ld l, player_object + obj_state
    inc [hl]
    ld a, [room_properties]
    bit 5, a
    jr nz, .side_view
    call func_07_51fe
    jr .taken
.side_view:
    call func_07_523b
.taken:
    xor a
    ret
.next:
    ld h, d
    ld l, player_object + obj_local_30
    inc [hl]
    ld a, [hl]
    cp $E0
    ret nz
    ld [hl], $D0
    call func_07_531e
    or h                    ; NZ
    ret
    .assert $ <= $531E

    .org $531E
; The scan box grows by 0x10, back to 0x18 from 0x60 on.
func_07_531e:
    ld h, d
    ld l, player_object + obj_radius_y
    ld a, [hl]
    add $10
    cp $60
    jr c, .size
    ld a, $18
.size:
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $532D

; Bit n set: hittable id n is a target.
object0d_target_ids:
    .db $00, $3F, $97, $7D, $3F, $30, $37, $7C
    .db $E9, $EF, $02, $40, $00, $00, $03, $00
    .assert $ == $533D

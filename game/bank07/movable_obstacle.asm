; Id 0x29, the movable obstacle of page DD: it stands until the controlled
; character, in line and facing it, works on it with the pull item; then
; it slides toward a point in front of the character (or away from it),
; faster the longer the action lasts, and slides on after it. Walls stop
; it, ledge tiles make it hop down, hazard tiles swallow it; it keeps the
; character and grounded hittable records out of itself, and tells its
; creator where it is through the bytes its related_object names.
    .include "shared_names.inc"
    .bank 7

    .org $56A6
func_07_56a6:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $56AA
object29_state_table:
    .dw func_07_56b0, func_07_56e0, func_07_584b

; The set-up, remembering where it started; in room 0x94 of map group 4 it
; stays in the collision pass for good. The first frame of state 1 follows.
func_07_56b0:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], $01
    ld l, player_object + obj_y
    ld a, [hl]
    ld l, player_object + obj_local_30
    ld [hl], a
    ld l, player_object + obj_x
    ld a, [hl]
    ld l, player_object + obj_local_31
    ld [hl], a
    call func_07_497b
    xor a
    call func_07_49ca
    call func_1e0c
    ld a, [map_group]
    cp $04
    jp nz, func_07_56e0
    ld a, [room_index]
    cp $94
    jp nz, func_07_56e0
    ld e, player_object + obj_param
    ld a, $01
    ld [de], a
    .assert $ == $56E0

; On the ground: it moves, leaves a hazard's edge, and when it did not step
; pushes the grounded hittable records out of its box.
func_07_56e0:
    call func_07_56ef
    call func_07_590f
    ld e, player_object + obj_collision_flags
    ld a, [de]
    rlca
    ret c
    jp func_07_5a06
    .assert $ <= $56EF

    .org $56EF
; Out of the collision pass unless it steps; the creator's bytes; the
; character pushed out; then the action if the character works on it,
; else the slide it still has.
func_07_56ef:
    ld e, player_object + obj_param
    ld a, [de]
    and a
    jr nz, .memory
    ld h, d
    ld l, player_object + obj_collision_flags
    res 7, [hl]
.memory:
    call func_07_5a28
    call func_07_5a5e
    ld a, [pull_item_state]
    and a
    jp z, func_07_57bd
    ld b, $0C
    call func_1fac
    jp nc, func_07_57bd
    call func_1e5a
    call func_07_59fb.of_a
    xor $02                 ; the character must face it
    ld b, a
    ld a, [first_character_record + obj_direction]
    cp b
    jp nz, func_07_57bd
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $28
    ld l, player_object + obj_local_32
    ld a, [hl]
    and a
    jr z, .action
    ld l, player_object + obj_local_33
    ld a, [hl+]
    cp $10
    jp nc, func_07_57bd     ; still sliding fast: the slide goes on
    ld a, [hl]
    cp $10
    jp nc, func_07_57bd
    ld l, player_object + obj_local_32
    ld [hl], $00
.action:
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    ld a, [pull_item_state]
    bit 1, a
    jr nz, .target          ; pushed: away from the character itself
    ld a, [first_character_record + obj_direction]
    add a, a
    ld hl, object29_pull_offsets
    rst $10
    ld a, b
    add a, [hl]
    ld b, a
    inc hl
    ld a, c
    add a, [hl]
    ld c, a
.target:
    ld a, b
    ldh [hram_temp + 3], a  ; 0xFF8D
    ld a, c
    ldh [hram_temp + 2], a  ; 0xFF8C
    call func_07_5842
    jp c, func_07_5806
    ld a, [first_character_record + obj_direction]
    rrca
    jr c, .across
    call func_07_588d
    ld e, player_object + obj_state
    ld a, [de]
    dec a
    ret nz                  ; the cross step began a ledge jump
    call func_07_5972
    call func_07_594e
    ld a, [pull_item_state]
    bit 1, a
    jp z, func_07_5883
    jp func_07_5897
.across:
    call func_07_5883
    ld e, player_object + obj_state
    ld a, [de]
    dec a
    ret nz
    call func_07_5979
    call func_07_5966
    ld a, [pull_item_state]
    bit 1, a
    jp z, func_07_588d
    jp func_07_58a1
    .assert $ <= $57BD

    .org $57BD
; The slide after an action, along the angle it has, two steps a frame
; when both counters run; then a hazard tile under it takes it (the start
; position goes to the creator first), and its frame ends there: the
; freed record is left alone.
func_07_57bd:
    ld h, d
    ld l, player_object + obj_local_33
    ld a, [hl]
    and a
    jr z, .across
    ld l, player_object + obj_local_32
    ld [hl], $01
    call func_07_5980
    call func_07_5980
    call func_07_594e
    ld e, player_object + obj_angle
    ld a, [de]
    call func_07_58c3
.across:
    ld h, d
    ld l, player_object + obj_local_34
    ld a, [hl]
    and a
    jr z, .hazard
    ld l, player_object + obj_local_32
    ld [hl], $01
    call func_07_598f
    call func_07_598f
    call func_07_5966
    ld e, player_object + obj_angle
    ld a, [de]
    call func_07_58c3
.hazard:
    call func_21cb
    ret nc
    pop hl                  ; the return into func_07_56e0: back to the pass
    push af
    call func_07_5a1f
    pop af
    cp $01
    jp z, func_21f3
    jp func_21ee
    .assert $ <= $5806

    .org $5806
; At the point: the counters stop; the d-pad moves it a pixel a frame on
; each held axis, the vertical first.
func_07_5806:
    ld h, d
    ld l, player_object + obj_local_33
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, [player_input_angle]
    inc a
    ret z
    ld a, [player_input_held]
    bit 6, a
    jr z, .down
    xor a
    call func_07_583c
    jr .across
.down:
    bit 7, a
    jr z, .across
    ld a, $10
    call func_07_583c
.across:
    ld a, [player_input_held]
    bit 4, a
    jr z, .left
    ld a, $08
    jp func_07_583c
.left:
    bit 5, a
    ret z
    ld a, $18
    jp func_07_583c
    .assert $ <= $583C

    .org $583C
func_07_583c:
    ld e, player_object + obj_angle
    ld [de], a
    jp func_07_58c3
    .assert $ == $5842

; Carry when the target point lies in the record's box.
func_07_5842:
    ldh a, [hram_temp + 3]
    ld b, a
    ldh a, [hram_temp + 2]
    ld c, a
    jp func_1ba1
    .assert $ == $584B

; The ledge jump: two landings, the second hop lower and slower.
func_07_584b:
    ld h, d
    ld l, player_object + obj_collision_flags
    set 7, [hl]
    ld l, player_object + obj_direction
    ld a, [hl+]
    ld [hl], a              ; angle
    call func_1fdb
    ld c, $20
    call func_1f04
    ret nz
    ld a, $77
    call func_0c74
    call func_2391
    jr z, .landed
    ld bc, $FF20
    call func_2358
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $14
    ret
.landed:
    ld l, player_object + obj_state
    ld [hl], $01
    ret
    .assert $ <= $587B

    .org $587B
; By the character's direction: the point 16 pixels in front of it.
object29_pull_offsets:
    .db $F0, $00
    .db $00, $10
    .db $10, $00
    .db $00, $F0
    .assert $ == $5883

; The axis steps: the angle is written always, the step made unless the
; two coordinates are equal.
func_07_5883:
    ld bc, $0010            ; toward y
    call func_07_58ab
    ret z
    jp func_07_58c3
    .assert $ == $588D
func_07_588d:
    ld bc, $1808            ; toward x
    call func_07_58bb
    ret z
    jp func_07_58c3
    .assert $ == $5897
func_07_5897:
    ld bc, $1000            ; away in y
    call func_07_58ab
    ret z
    jp func_07_58c3
    .assert $ == $58A1
func_07_58a1:
    ld bc, $0818            ; away in x
    call func_07_58bb
    ret z
    jp func_07_58c3
    .assert $ == $58AB

; angle = B when the target's y (x) is below the record's, else C; A = it,
; Z when the two are equal.
func_07_58ab:
    ldh a, [hram_temp + 3]
    ld e, player_object + obj_y
.compare:
    ld h, d
    ld l, e
    cp [hl]
    ld a, c
    jr nc, .set
    ld a, b
.set:
    ld e, player_object + obj_angle
    ld [de], a
    ret
    .assert $ <= $58BB

    .org $58BB
func_07_58bb:
    ldh a, [hram_temp + 2]
    ld e, player_object + obj_x
    jr func_07_58ab.compare
    .assert $ <= $58C3

    .org $58C3
; One step along cardinal angle A unless a probe point ahead is solid; a
; blocked step tries the ledge and stops the counter of its axis.
func_07_58c3:
    rrca                    ; 4 bytes a row
    ld hl, object29_probe_points
    rst $10
    call func_07_58ed
    jr c, .blocked
    call func_07_58ed
    jr c, .blocked
    ld h, d
    ld l, player_object + obj_collision_flags
    set 7, [hl]
    call func_1fdb
    jp func_07_58c3.limits
.blocked:
    call func_07_59a9
    ld e, player_object + obj_angle
    ld a, [de]
    ld e, player_object + obj_local_33
    bit 3, a
    jr z, .stop
    inc e                   ; local_34: across
.stop:
    xor a
    ld [de], a
    ret
    .assert $ == $58ED

; The point (y + dy, x + dx) of the pair at HL into B, C; HL past it;
; carry when it is solid.
func_07_58ed:
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    inc hl
    push hl
    call func_14bf
    pop hl
    ret
    .assert $ == $58FF

; By angle / 8: two points ahead (dy, dx each).
object29_probe_points:
    .db $F8, $FC, $F8, $04
    .db $FC, $08, $04, $08
    .db $08, $FC, $08, $04
    .db $FC, $F8, $04, $F8
    .assert $ == $590F

; Over a hazard tile with solid ground just below, half a pixel up.
func_07_590f:
    ld e, player_object + obj_y
    ld a, [de]
    ld b, a
    ld e, player_object + obj_x
    ld a, [de]
    ld c, a
    call func_1435
    ld hl, hazard_tile_table
    call func_1ddd
    ret nc
    ld e, player_object + obj_y
    ld a, [de]
    add a, $05
    ld b, a
    ld e, player_object + obj_x
    ld a, [de]
    ld c, a
    call func_14bf
    ret nc
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $14
    ld l, player_object + obj_angle
    ld [hl], $00
    jp func_1fdb
    .assert $ <= $594E

    .org $594E
; speed by the ramp from local_33 (local_34): 0x78 from 0x40 on.
func_07_594e:
    ld e, player_object + obj_local_33
.counter:
    ld a, [de]
    cp $40
    ld b, $78
    jr nc, func_07_5961
    and $38
    rrca
    rrca
    rrca
    ld hl, object29_speed_ramp
    rst $10
    ld b, [hl]
    .assert $ == $5961
func_07_5961:
    ld a, b
    ld e, player_object + obj_speed
    ld [de], a
    ret
    .assert $ == $5966
func_07_5966:
    ld e, player_object + obj_local_34
    jr func_07_594e.counter
    .assert $ == $596A
object29_speed_ramp:
    .db $0A, $14, $28, $32, $3C, $46, $50, $50
    .assert $ == $5972

; local_33 (local_34) + 1, staying at 0xFF.
func_07_5972:
    ld e, player_object + obj_local_33
.counter:
    ld a, [de]
    inc a
    ret z
    ld [de], a
    ret
    .assert $ == $5979
func_07_5979:
    ld e, player_object + obj_local_34
    jr func_07_5972.counter
    .assert $ <= $5980

    .org $5980
; local_33 (local_34) at most 0x40, then one less unless 0.
func_07_5980:
    ld e, player_object + obj_local_33
.counter:
    ld a, [de]
    cp $40
    jr c, .below
    ld a, $40
.below:
    and a
    ret z
    dec a
    ld [de], a
    ret
    .assert $ <= $598F

    .org $598F
func_07_598f:
    ld e, player_object + obj_local_34
    jr func_07_5980.counter
    .assert $ == $5993

; The point of the pair at HL into B, C; HL past it; A = its tile - 0xB0,
; carry for the ledge tiles 0xB0-0xB3.
func_07_5993:
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    inc hl
    push hl
    call func_1435
    pop hl
    sub $B0
    cp $04
    ret
    .assert $ == $59A9

; Both points ahead on ledge tiles, the second one's slope the way it goes:
; the hop down begins.
func_07_59a9:
    call func_07_59fb
    add a, a
    add a, a
    ld hl, object29_probe_points
    rst $10
    call func_07_5993
    ret nc
    call func_07_5993
    ret nc
    add a, $02
    and $03
    add a, a
    add a, a
    add a, a
    ld b, a
    ld e, player_object + obj_angle
    ld a, [de]
    cp b
    ret nz
    rrca                    ; 4 bytes a row
    ld hl, object29_ledge_jump_table
    rst $10
    ld a, [hl+]
    ld e, player_object + obj_direction
    ld [de], a
    ld a, [hl+]
    ld e, player_object + obj_speed
    ld [de], a
    ld a, [hl+]
    ld e, player_object + obj_speed_z
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld h, d
    ld l, player_object + obj_local_32
    xor a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld a, $02
    ld l, player_object + obj_counter
    ld [hl], a
    ld l, player_object + obj_state
    ld [hl], a
    ret
    .assert $ == $59EB
; By angle / 8: the jump's angle, speed and speed_z.
object29_ledge_jump_table:
    .db $00, $28, $40, $FE
    .db $08, $28, $40, $FE
    .db $10, $28, $40, $FE
    .db $18, $28, $40, $FE
    .assert $ == $59FB

; The quadrant of the angle: ((angle + 4) >> 3) AND 3; of A at .of_a.
func_07_59fb:
    ld e, player_object + obj_angle
    ld a, [de]
.of_a:
    add a, $04
    rrca
    rrca
    rrca
    and $03
    ret
    .assert $ == $5A06

; Every grounded hittable record of pages D0-DF pushed out of its box.
func_07_5a06:
    ld h, high(object_records)
.page:
    ld l, hittable_object + obj_enabled
    ld a, [hl]
    and a
    call nz, func_07_5a15
    inc h
    bit 5, h                ; page 0xE0
    jr z, .page
    ret
    .assert $ == $5A15
func_07_5a15:
    ld l, hittable_object + obj_z
    bit 7, [hl]
    ret nz
    jp func_1d3d
    .assert $ <= $5A1F

    .org $5A1F
; The start position to the creator.
func_07_5a1f:
    ld e, player_object + obj_local_30
    ld a, [de]
    ld b, a
    inc e
    ld a, [de]
    ld c, a
    jr func_07_5a28.write
    .assert $ == $5A28

; The position to the creator's bytes (related_object + 4, + 5), kept
; inside the room, unless it stands on a hazard.
func_07_5a28:
    call func_21cb
    ret c
    ld e, player_object + obj_y
    ld a, [de]
    ld b, a
    ld e, player_object + obj_x
    ld a, [de]
    ld c, a
.write:
    ld a, b
    cp $18
    jr nc, .y_low
    ld a, $18
.y_low:
    cp $98
    jr c, .y_high
    ld a, $98
.y_high:
    ld b, a
    ld a, c
    cp $18
    jr nc, .x_low
    ld a, $18
.x_low:
    cp $D8
    jr c, .x_high
    ld a, $D8
.x_high:
    ld c, a
    ld h, d
    ld l, player_object + obj_related_object
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, $04
    rst $10
    ld [hl], b
    inc hl
    ld [hl], c
    ret
    .assert $ <= $5A5E

    .org $5A5E
; The controlled character, on foot and touching it, pushed away: slowly
; once its centre is inside the box.
func_07_5a5e:
    ld a, [player_airborne]
    rlca
    ret c
    ld a, [first_character_record + obj_state]
    dec a
    ret nz
    call func_1c35
    ret nc
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    call func_1ba1
    ld b, $14
    jr c, .slow
    ld b, $78
.slow:
    push bc
    call func_1e5a
    pop bc
    ld c, a
    jp func_22d9
    .assert $ <= $5A8C

; The tail of the step, in the free room past the reaction table: y kept
; within 0x08-0xA8, x within 0x08-0xE8 (fractions untouched).
    .org $7A90
func_07_58c3.limits:
    ld h, d
    ld l, player_object + obj_y
    ld bc, $08A8
    call .limit
    ld l, player_object + obj_x
    ld c, $E8
.limit:
    ld a, [hl]
    cp b
    jr nc, .low
    ld a, b
.low:
    cp c
    jr c, .high
    ld a, c
.high:
    ld [hl], a
    ret
    .assert $ <= $7AB0

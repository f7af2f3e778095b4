; Id 0x39: a flier with two ways by sub_id. Sub_id 0 circles 28 pixels up
; and swoops at the character when it comes within 32 pixels; sub_id 1
; sits, flutters about at random and glides down again. A touch by a party
; of collision type 0 upsets either: it leaves a mark (secondary id 0x20),
; turns to palette 1 and flies to the nearest cell of tile 0x09 to perch
; there; without one it watches the room map for one.
    .include "shared_names.inc"
    .bank $0D

    .org $5175
func_0d_5175:
    jr z, .run
    cp 3
    jp z, func_27ce         ; defeated
    ret c                   ; frozen
    cp 5
    jp z, knockback_step_set2
; Hit: only a touch of collision type 0 upsets it, and only once at a time.
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
    ld e, hittable_object + obj_local_33
    ld a, [de]
    and a
    ret nz
    ld b, $20
    call new_linked_secondary
    ld h, d
    ld l, hittable_object + obj_attributes_base
    ld a, 1
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_damage
    ld [hl], $FC
    ld l, hittable_object + obj_local_33
    ld [hl], 2
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld a, 3
    jp func_2772
.run:
    call swooping_flier_state
    cp $0B
    jr nc, .variant
    rst $00
.states:
    .dw .first, func_0d_5208, func_0d_5208, func_0d_5208
    .dw func_0d_5208, launched_state, func_0d_5208, func_0d_5208
    .dw swooping_flier_perch, swooping_flier_to_perch, swooping_flier_perching
.variant:
    ld a, b
    rst $00
.variants:
    .dw func_0d_52a2, func_0d_5328

; Sub_id bit 0 set: only seen from now on; else up to 28 pixels, turning
; one way round, chosen at random.
    .org $51D4
.first:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], 8
    ld l, hittable_object + obj_damage
    ld [hl], $F8
    ld l, hittable_object + obj_state
    .inside $51E0
    ld [hl], $0B
    ld l, hittable_object + obj_sub_id
    bit 0, [hl]
    jp nz, func_1e27        ; draw_flags 0x82
    call func_1dfa          ; draw_flags 0xC1; HL kept
    ld l, hittable_object + obj_z
    ld [hl], $E4
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld bc, $1F01
    call random_masked
    ld e, hittable_object + obj_angle
    ld a, b
    ld [de], a
    ld a, c
    add a, a
    dec a                   ; 1 clockwise, 0xFF the other way
    ld e, hittable_object + obj_local_35
    ld [de], a
    ld a, 1
    call func_2772
    .assert $ == $5208
; The return of the states that do nothing.
func_0d_5208:
    ret

; The nearest cell of tile 0x09, by rows plus columns; of equally near ones
; the last in map order, its own cell too. None: back to its flight, upset.
swooping_flier_perch:
    ld e, hittable_object + obj_local_30
    ld a, $FF
    ld [de], a
    call func_1432          ; L = its own cell
    ld c, l
    ld l, low(room_tile_map)
.cell:
    ld a, [hl]
    cp $09
    call z, func_0d_53ea
    inc l
    ld a, l
    cp $B0
    jr nz, .cell
    ld e, hittable_object + obj_local_30
    ld a, [de]
    inc a
    jr z, swooping_flier_resume
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld a, 3
    jp func_2772

; Back to the flight of the sub_id: the climb, or the flutter for 0x78.
swooping_flier_resume:
    ld h, d
    ld l, hittable_object + obj_sub_id
    bit 0, [hl]
    ld l, hittable_object + obj_state
    jr nz, .flutter
    ld [hl], $0D
.done:
    ret
.flutter:
    ld [hl], $0C
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ret

; Straight to the cell's centre over everything, settling to 6 pixels up;
; it perches only on the exact centre.
swooping_flier_to_perch:
    ld h, d
    ld l, hittable_object + obj_local_31
    call point_and_own_position
    ld a, [hl]              ; x
    cp c
    jr nz, .fly
    ldh a, [hram_temp + 5]  ; y
    cp b
    jr nz, .fly
    call func_0d_544d
    ret c
    call step_state         ; state 10
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld a, 2
    jp func_2772
.fly:
    call func_0d_544d
    call move_toward_point
.tick:
    jp func_275f

; Down along the sink table, homing in every fourth frame.
swooping_flier_swoop:
    call count_down
    jr nz, .dive
    dec l
    dec l
    inc [hl]                ; state 0x0D
    jp func_275f
.dive:
    ld a, [hl]
    swap a
    and $0F
    ld hl, swooping_flier_sinks
    rst $10
    ld c, [hl]
    ld h, d
    ld l, hittable_object + obj_z_fraction
    ld a, [hl]
    add a, c
    ld [hl+], a
    ld a, [hl]
    adc a, 0
    ld [hl], a
    call func_1e52
    ld c, a
    ld e, hittable_object + obj_counter
    ld a, [de]
    and 3
    ld a, c
    call z, func_1f92
    jp func_0d_5303
    .assert $ <= $52A2
    .org $52A2

; Sub_id 0: circling, swooping, climbing back; the watch first.
func_0d_52a2:
    call func_0d_5422
    ld e, hittable_object + obj_state
    ld a, [de]
    sub $0B
    rst $00
.states:
    .dw .circle, swooping_flier_swoop, .climb
.circle:
    call func_0d_53d5
    jr nc, .turn
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $5B
    ld l, hittable_object + obj_speed
    ld [hl], $19
.turn:
    call count_down
    jr nz, .move
    ld [hl], 8
    ld l, hittable_object + obj_local_35
    ld a, [hl]
    ld l, hittable_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
.move:
    call func_1fdb
    call func_0d_5461
    jp func_275f
; Up a quarter pixel a frame to 28 pixels, then circling again.
.climb:
    ld h, d
    ld l, hittable_object + obj_z_fraction
    ld a, [hl]
    sub $40
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl], a
    cp $E4
    jr nc, func_0d_5303
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_counter
    ld [hl], 8
    jp func_275f
    .assert $ <= $5303
    .org $5303

func_0d_5303:
    call bounce_set2
    call func_1fdb
    jp func_275f
    .assert $ <= $5328
    .org $5328

; Sub_id 1: sitting, fluttering, gliding down; the watch first.
func_0d_5328:
    call func_0d_5422
    ld e, hittable_object + obj_state
    ld a, [de]
    sub $0B
    rst $00
.states:
    .dw .sit, .flutter, swooping_flier_glide
; Off in a random direction; the first time it leaves a mark.
.sit:
    call count_down
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld bc, $1F3F
    call random_masked
    ld e, hittable_object + obj_angle
    ld a, b
    ld [de], a
    ld e, hittable_object + obj_counter
    ld a, c
    add a, $C0
    ld [de], a
    ld e, hittable_object + obj_local_33
    ld a, [de]
    inc a
    call func_2772
    ld e, hittable_object + obj_local_33
    ld a, [de]
    and a
    jr nz, .tick
    ld b, $20
    call new_linked_secondary
.tick:
    jp func_275f
; Counting and turning at random on even frames only.
.flutter:
    call func_0d_5303
    ld a, [frame_tick]
    rrca
    ret c
    call count_down
    jr z, .to_glide
    ld bc, $0F1F
    call random_masked
    or b
    ret nz
    ld e, hittable_object + obj_angle
    ld a, c
.store:
    ld [de], a
    ret
.to_glide:
    dec l
.state:
    dec l
    inc [hl]                ; state 0x0D
    ret
    .assert $ <= $53B0
    .org $53B0

; The glide's speed every 16 counts and its animation rate.
func_0d_53b0:
    ld e, hittable_object + obj_counter
    ld a, [de]
    swap a
    and $0F
    ld b, a
    ld a, [de]
    and $0F
    jr nz, .rate
    ld hl, swooping_flier_glide_speeds
    ld a, b
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
.rate:
    ld hl, swooping_flier_beats
    ld a, b
    rst $10
    ld a, [frame_tick]
    and [hl]
    ret nz
    jp func_275f
    .assert $ <= $53D5
    .org $53D5

; Carry when the character is within 32 pixels on both axes.
func_0d_53d5:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, $20
    cp $41
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, $20
    cp $41
    ret
    .assert $ == $53EA

; Cell L (tile 0x09) against the nearest so far, from its own cell C: the
; distance in rows plus columns. HL, C and D kept.
func_0d_53ea:
    ld a, l
    and $F0
    ld b, a
    ld a, c
    and $F0
    sub b
    jr nc, .rows
    cpl
    inc a
.rows:
    swap a
    ld b, a
    ld a, l
    and $0F
    ld e, a
    ld a, c
    and $0F
    sub e
    jr nc, .columns
    cpl
    inc a
.columns:
    add a, b
    ld b, a
    ld e, hittable_object + obj_local_30
    ld a, [de]
    cp b
    ret c
    ld a, b
    ld [de], a
    inc e
    ld a, l
    and $F0
    add a, 8
    ld [de], a              ; local_31: its centre
    inc e
    ld a, l
    swap a
    and $F0
    add a, 8
    ld [de], a              ; local_32
    ret
    .assert $ <= $5422
    .org $5422

; While upset, 22 cells of the room map a frame for tile 0x09 (eight
; frames for the map); one found ends the frame in the perch's choice.
func_0d_5422:
    ld e, hittable_object + obj_local_33
    ld a, [de]
    and a
    ret z
    inc e                   ; local_34
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ld b, $16
.cell:
    ld a, [hl+]
    cp $09
    jr z, .found
    dec b
    jr nz, .cell
    ld a, l
    cp $B0
    jr nz, .next
    xor a
.next:
    ld [de], a
    ret
.found:
    xor a
    ld [de], a
    pop hl
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ret
    .assert $ <= $544D
    .org $544D

; Half a pixel toward the ground unless on it or 6 pixels up or less;
; carry when it moved.
func_0d_544d:
    ld h, d
    ld l, hittable_object + obj_z
    ld a, [hl]
    and a
    ret z
    cp $FA
    ret nc
    dec l
    ld a, [hl]
    add a, $80
    ld [hl+], a
    ld a, [hl]
    adc a, 0
    ld [hl], a
    scf
    ret
    .assert $ == $5461

; Below or right of the room: pulled 1 pixel a frame toward (0x58, 0x78),
; its angle kept.
func_0d_5461:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    cp $B0
    jr nc, .pull
    ld l, hittable_object + obj_x
    ld a, [hl]
    cp $F0
    ret c
.pull:
    ld e, hittable_object + obj_y
    ld bc, $5878
    call func_1e67
    ld c, a
    ld b, $28
    ld e, hittable_object + obj_angle
    jp func_1fe7
    .assert $ <= $5486
    .org $5486

; Sink per frame of the swoop, by counter / 16.
swooping_flier_sinks:
    .db $80, $60, $40, $30, $20, $20
; Speed of the glide, by counter / 16.
swooping_flier_glide_speeds:
    .db $1E, $14, $0A, $0A, $05, $05, $05, $05
; Animation mask of the glide, by counter / 16 (the last is 0, not 0x0F).
swooping_flier_beats:
    .db $00, $00, $01, $01, $03, $03, $07, $00
    .assert $ == $549C

; The perch and the glide of sub_id 1 have no room left at the flier's
; states: they lie in the free room at the end of the bank.
    .org $7FA0
; 60 frames without a tick; after 30 of them it is calm again.
swooping_flier_perching:
    call count_down
    jr z, .leave
    ld a, [hl]
    cp $1E
    ret nz
    ld h, d
    ld l, hittable_object + obj_attributes_base
    ld a, 5
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_damage
    ld [hl], $F8
    ld l, hittable_object + obj_local_33
    ld [hl], 0
    xor a
    jp func_2772
.leave:
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, $10
    and $1F
    ld [hl], a
    call swooping_flier_resume
    ld a, 1
    jp func_2772
; Moving until 0x68, slowing and its wing beat slowing; down at 0x7F.
swooping_flier_glide:
    ld e, hittable_object + obj_counter
    ld a, [de]
    cp $68
    jr nc, .rate
    call bounce_set2
    call func_1fdb
.rate:
    call func_0d_53b0
    ld h, d
    ld l, hittable_object + obj_counter
    inc [hl]
    ld a, [hl]
    cp $7F
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    call func_2772
    call func_042f
    and $7F
    add a, $20
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ <= $8000

; A = state, B = sub_id, E on the state. The variant jump has rows for
; sub_ids 0 and 1 alone (RST 00 drops bit 7): from state 0x0B on, any other
; sub_id runs nothing, where it would jump through the bytes after the
; table.
    .org $7E30
swooping_flier_state:
    call sub_id_and_state
    cp $0B
    ret c
    ld a, b
    and $7F
    cp 2
    ld a, [de]              ; the state again, for the caller's test
    ret c
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7E40

; The pick-up (secondary id 0x01): it hops into the room (sub_id 0 rises a
; little and floats about instead), rests a limited time, blinks before it
; goes, and gives its item to the controlled character touching it. sub_id
; picks the item, the amount and the look; sub_id 0x0F mostly turns into a
; hittable object instead. A hit makes it follow the record that hit it.
    .include "shared_names.inc"

    .bank $10

    .org $4113
; A = the status: 2 collects, 1 (a carrier touched it) carries.
func_10_4113:
    ld h, d
    ld l, secondary_object + obj_state
    dec a
    jr nz, .status
    ld [hl], 3
.status:
    dec a
    jp z, func_10_4223
    call func_10_4219
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4126
    .dw func_10_412e, func_10_4183, func_10_41c1, func_10_41e6

func_10_412e:
    ld a, [second_character_spawned]
    and a
    jp nz, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    cp $0F
    jr nz, .pickup
    call func_042f
    cp $E0
    jp c, func_10_4316
    ld a, [room_properties]
    cp $81
    jp z, func_3eba
.pickup:
    call func_10_429b
    ld h, d
    ld l, secondary_object + obj_speed_z
    ld [hl], $A0
    inc l
    ld [hl], $FE
    ld l, secondary_object + obj_state
    ld [hl], 1
    ; Side view: no hop, collectable at once, and it may start in water.
    ld a, [room_properties]
    bit 5, a
    jr z, .launch
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $F0
    call func_21cb
    jr nc, .launch
    rrca
    jr nc, .launch
    ld e, secondary_object + obj_local_34
    ld a, 1
    ld [de], a
.launch:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    push af
    call func_10_42f5
    pop af
    ; Started but never ticked: the first picture stays.
    jp func_28cf
    .assert $ <= $4183

    .org $4183
func_10_4183:
    call func_10_4030
    call nc, func_10_430f
    ld c, $20
    call func_232b
    jr c, .rest
    call func_10_437b
    jr nc, .tail
.rest:
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $F0
    call func_1e0c
; Shared with the resting state.
.tail:
    call func_10_4434
    jr c, .ground
    call func_10_439c
    ret c
.ground:
    ld e, secondary_object + obj_z
    ld a, [de]
    rlca
    ret c
    ld bc, $0500
    call func_1423
    ld hl, pickup_drift_lists
    call func_1ddd
    ret nc
    ld c, a
    ld b, $14
    jp func_10_446e
    .assert $ == $41C1

func_10_41c1:
    call func_10_4348
    call func_10_4417
    jp c, func_3eba
    call func_10_42d0
    jp c, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_10_43d5
    jr func_10_4183.tail
    .assert $ <= $41E6

    .org $41E6
; Carried: it follows the record that hit it while that record keeps its
; id, and the character's box alone collects it (no height test).
func_10_41e6:
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    and a
    call z, func_10_4206
    call func_1c35
    jp c, func_10_4223
    xor a
    call func_211e
    ld a, [hl+]
    and a
    jp z, func_3eba
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jp nz, func_3eba
    jp func_222f
    .assert $ == $4206

; E = sub_state.
func_10_4206:
    ld a, 1
    ld [de], a
    ld e, secondary_object + obj_z
    xor a
    ld [de], a
    ld a, 1
    call func_211e
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    jp func_1e15
    .assert $ == $4219

; A collected record goes on with the collection, past its caller.
func_10_4219:
    ld e, secondary_object + obj_collision_flags
    ld a, [de]
    rlca
    ret nc
    call func_1c07
    ret nc
    pop hl
    .assert $ == $4223
func_10_4223:
    ld a, [player_defeated]
    and a
    jr nz, .delete
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    add a, a
    ld hl, pickup_item_table
    rst $18
    ld a, [hl+]
    and a
    jr z, .delete
    ld b, a
    ; A row's own boost item boosts that row, 0x26 every row.
    ld a, [hl+]
    and a
    jr z, .any_row
    call func_236b
    jr z, .boosted
.any_row:
    ld a, $26
    call func_236b
    jr nz, .amount
.boosted:
    inc hl
.amount:
    ld c, [hl]
    ld a, b
    call func_16eb
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    cp $0E
    jr nz, .delete
    call func_1956
    set 5, [hl]
.delete:
    jp func_3eba
    .assert $ <= $425B

    .org $425B
; By sub_id: item (0 = nothing), boost item (0 = none), amount, boosted
; amount.
body_10_425b:
pickup_item_table:
    .db $29, $25, $18, $30
    .db $29, $25, $04, $08
    .db $28, $24, $01, $02
    .db $28, $24, $03, $04
    .db $03, $00, $04, $08
    .db $20, $00, $05, $0A
    .db $21, $00, $05, $0A
    .db $22, $00, $05, $0A
    .db $23, $00, $05, $0A
    .db $24, $00, $05, $0A
    .db $00, $00, $00, $00
    .db $00, $00, $00, $00
    .db $37, $27, $01, $02
    .db $37, $27, $04, $05
    .db $37, $27, $0B, $0C
    .db $28, $24, $0C, $0D
    .assert $ == $429B

func_10_429b:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld hl, pickup_look_table
    rst $18
    ld a, [hl+]
    ld b, a
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_attributes_base
    ld [hl+], a
    ld [hl+], a
    ld a, [hl]
    add a, b
    ld [hl], a
    jp func_1dfa
    .assert $ == $42B0

; By sub_id: tile offset, attributes.
pickup_look_table:
    .db $00, $02, $02, $05, $04, $00, $06, $05
    .db $10, $04, $12, $02, $14, $03, $16, $01
    .db $18, $01, $1A, $00, $1C, $00, $1E, $00
    .db $0C, $01, $0C, $02, $0C, $03, $08, $04
    .assert $ == $42D0

; C = run out. It ticks every other frame, odd and even pages on
; alternate ones.
func_10_42d0:
    ld a, [frame_tick]
    xor d
    rrca
    ret nc
    ld h, d
    ld l, secondary_object + obj_local_33
    ld a, [hl]
    and a
    jr z, .count
    dec [hl]
    ret nz
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
.count:
    call func_10_40a7
    scf
    ret z
    ld a, [hl]
    cp $3C
    ret nc
    ld l, secondary_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    ret
    .assert $ <= $42F5

    .org $42F5
; A = sub_id. sub_id 0 is put on the ground under it before it rises.
func_10_42f5:
    ld h, d
    and a
    jr nz, .hop
    ld l, secondary_object + obj_z
    ld b, [hl]
    ld [hl], a
    ld l, secondary_object + obj_y
    ld a, b
    add a, [hl]
    ld [hl], a
    jp func_10_43e2
.hop:
    ld l, secondary_object + obj_param
    bit 0, [hl]
    ret z
    ld l, secondary_object + obj_speed
    ld [hl], $19
    .assert $ == $430E
body_10_430e:
    ret
    .assert $ == $430F
func_10_430f:
    call func_14b5
    ret c
    jp func_1fdb
    .assert $ == $4316

; A = the random number.
func_10_4316:
    and 7
    ld hl, pickup_transform_table
    rst $10
    ld a, [pickup_transform_disabled]
    and a
    jr nz, .delete
    ld a, [room_properties]
    cp $81
    ld a, $2D
    jr z, .make
    ld a, [hl]
.make:
    push af
    call func_2e08
    pop bc
    jr nz, .delete
    ld [hl], b
    inc hl
    ld e, secondary_object + obj_param
    ld a, [de]
    ld [hl], a
    call func_21fd
.delete:
    jp func_3eba
    .assert $ <= $4340

    .org $4340
body_10_4340:
pickup_transform_table:
    .db $10, $10, $10, $51, $51, $51, $51, $51
    .assert $ == $4348

; Side view: resting pick-ups fall, one pixel a frame at most in water,
; and one that falls out of the room ends its frame here.
func_10_4348:
    ld a, [room_properties]
    bit 5, a
    ret z
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld a, $20
    call func_1f24
    jr c, .bottom
    ld e, secondary_object + obj_local_34
    ld a, [de]
    rrca
    jr nc, .bottom
    ld a, [hl]
    and a
    jr z, .bottom
    inc a
    jr z, .bottom
    ld a, [hl]
    rlca
    sbc a, a
    or 1
    ld [hl-], a
    ld [hl], 0
.bottom:
    ld e, secondary_object + obj_y
    ld a, [de]
    cp $B0
    ret c
    pop hl
    jp func_3eba
    .assert $ <= $437B

    .org $437B
; C = start resting. A hop becomes collectable past its top; sub_id 0
; rests once out of the band 1-6 pixels up, held at 6.
body_10_437b:
func_10_437b:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .float
    ld e, secondary_object + obj_speed_z + 1
    ld a, [de]
    bit 7, a
    ret nz
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ret
.float:
    ld h, d
    ld l, secondary_object + obj_z
    ld a, [hl]
    cp $FA
    ret nc
    ld [hl], $FA
    ld l, secondary_object + obj_local_33
    ld [hl], 5
    scf
    ret
    .assert $ == $439C

; C = replaced by an effect and deleted. In side view water only splashes.
func_10_439c:
    call func_21cb
    jr c, .listed
    ld h, d
    ld l, secondary_object + obj_local_34
    bit 0, [hl]
    ret z
    dec [hl]
.splash:
    ld b, $03
    jp func_24af
.listed:
    rrca
    jr nc, .other
    ld b, $03
    ld a, [room_properties]
    bit 5, a
    jr z, .replace
    ld h, d
    ld l, secondary_object + obj_local_34
    ld a, [hl]
    rrca
    ccf
    ret nc
    inc [hl]
    jr .splash
.other:
    rrca
    jr nc, .sink
    call func_24bd
    jr .delete
.sink:
    ld b, $04
.replace:
    call func_24af
.delete:
    call func_3eba
    scf
    ret
    .assert $ == $43D5

; Floating over anything but the room's border.
func_10_43d5:
    ld h, d
    ld l, secondary_object + obj_counter2
    dec [hl]
    jr z, func_10_43e2
    call func_10_4000
    inc a
    jp nz, func_1fdb
    .assert $ == $43E2
func_10_43e2:
    call func_042f
    and $3E
    add a, 8
    ld e, secondary_object + obj_counter2
    ld [de], a
    call func_042f
    and 3
    ld hl, pickup_wander_speed_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_speed
    ld [de], a
    call func_042f
    and $1E
    ld e, secondary_object + obj_angle
    ld [de], a
    ld c, a
    and $0F
    ret z
    jp pickup_face_leg
    .assert $ <= $4413

    .org $4413
pickup_wander_speed_table:
    .db $0A, $14, $1E, $28
    .assert $ == $4417

; C = the attraction point is reached. The point lasts one read.
func_10_4417:
    ld h, d
    ld l, secondary_object + obj_local_31
    ld b, [hl]
    xor a
    ld [hl+], a
    ld c, [hl]
    ld [hl], a
    or b
    ret z
    push bc
    call func_1ba1
    pop bc
    ret c
    call func_1e62
    ld c, a
    ld b, $0A
    ld e, secondary_object + obj_angle
    call func_1fe7
    and a
    ret
    .assert $ <= $4434

    .org $4434
; C = pulled (moved or blocked): the coin kinds fly to the player, faster
; when nearer.
func_10_4434:
    ld a, [pull_item_state]
    and a
    ret z
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    sub $0C
    cp 3
    ret nc
    call func_1e5a
    ld c, a
    ld e, secondary_object + obj_y
    ld a, [de]
    ld hl, $D000 + player_object + obj_y
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    ld b, a
    ld e, secondary_object + obj_x
    ld a, [de]
    ld l, player_object + obj_x
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    cp b
    jr nc, .far
    ld a, b
.far:
    swap a
    and $0F
    cp 8
    jr c, .band
    ld a, 7
.band:
    ld hl, pickup_pull_speed_table
    rst $10
    ld b, [hl]
    .assert $ == $446E
; B = speed, C = angle. Always C.
func_10_446e:
    push bc
    ld a, c
    call func_10_402a
    pop bc
    ret c
    ld e, secondary_object + obj_angle
    call func_1fe7
    scf
    ret
    .assert $ <= $447C

    .org $447C
pickup_pull_speed_table:
    .db $64, $64, $50, $3C, $28, $1E, $14, $0A
    .assert $ == $4484

; By room_type: (tile, angle) pairs, a 0 tile ending them.
pickup_drift_lists:
    .dw pickup_drift_none, pickup_drift_none, pickup_drift_none
    .dw pickup_drift_none, pickup_drift_arrows, pickup_drift_none
    .assert $ == $4490
pickup_drift_arrows:
    .db $54, $00, $55, $08, $56, $10, $57, $18
pickup_drift_none:
    .db $00
    .assert $ == $4499

    .org $7E80
; Mirrored to face the leg, A = its angle (not 0 or 16).
pickup_face_leg:
    ld h, d
    ld l, secondary_object + obj_attributes_base
    bit 4, c
    jr nz, .left
    set 5, [hl]
    inc l
    set 5, [hl]
    ret
.left:
    res 5, [hl]
    inc l
    res 5, [hl]
    ret
    .assert $ <= $7EA0

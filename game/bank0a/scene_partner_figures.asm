; Id 0x96, the companions of the id-0x95 figures by sub_id: 0 and 1 the
; host's two partners (at their posts, then gliding to the controlled
; character when the way out opens, a farewell, and out one after the
; other), 2 and 3 figures of the impact scene, 4 the walkers of a short
; scene, 5 and 6 the figures that turn into creatures.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record
scene_state equ room_vars + 16
scene_departures equ room_vars + 17

    .org $55C5
func_0a_55c5:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, partner_run
    .assert $ == $55CD
.setup:
    call func_239b          ; state 1
    call func_15e9
    call setup_sub_id_row_below_7 ; A = sub_id
    rst $00
    .assert $ == $55D7
    .dw .partner_0, .partner_1, func_1e27, .standing, .walker, .creature, .creature
.partner_0:
    ld hl, partner_0_scripts
.by_room:
    call func_0a_57ba
    jr partner_run
    .assert $ == $55ED
.partner_1:
    call func_1e1e          ; draw_flags 0x81
    ld hl, partner_1_scripts
    .inside $55F4
    jr .by_room
    .assert $ == $55F5
.standing:
    ld a, 2
    call func_25cb
    jp func_1e15            ; draw_flags 0x80
    .assert $ == $55FD
; Animation 1 for param 0, else param + 2.
.walker:
    ld hl, $7421            ; 0B:7421
    call func_24fe
    ld e, scripted_object + obj_param
    ld a, [de]
    cp 1
    ccf
    adc a, 1
    call func_25cb
    jp func_2686
    .assert $ == $5611
.creature:
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, creature_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, creature_looks
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_attributes
    ld [de], a
    ld a, [hl]
    call func_25cb
    jp func_2686
    .assert $ == $5630

; Attributes and animation by param.
creature_looks:
    .db $02, $08, $02, $0A, $01, $02, $01, $02
    .assert $ == $5638

partner_run:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $563C
    .dw .partner, .partner, func_0a_5730, func_0a_5753, func_0a_575f, func_0a_575f, func_0a_575f
.partner:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $564E
    .dw .at_post, .gliding, .waiting, .farewell, .turn, .to_middle, .pause, .walking_out
.at_post:
    ld a, [scene_state]
    cp 2
    jp z, partner_approach
    inc a
    jp z, func_3ad9         ; the collapse
    call func_250c
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_2646
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    call nz, func_25b8      ; walking
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jr z, .quiet
    xor a
    ld [de], a
    ld bc, $3801
    call func_184b
.quiet:
    call func_25b8
    jp func_261d
    .assert $ <= $5690

    .org $5690
; 31 thirty-seconds of the way, then the controlled character is id 8.
.gliding:
    call func_25b8
    call func_25b8
    call func_2387
    jp nz, func_1fc6
    ld a, 8
    call func_2a16          ; HL = 0xD006
    ld l, low(rider + obj_sub_id)
    ld [hl], 9
    jp func_23a0            ; sub_state 2
    .assert $ == $56A8

.waiting:
    ld a, [scene_departures]
    and a
    jp z, func_2646
    call func_23a0          ; sub_state 3
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, $0B
    jp func_25cb            ; the farewell
    .assert $ <= $56BB

    .org $56BB
.farewell:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
    jp func_23a0            ; sub_state 4
    .assert $ == $56C6

; Its turn comes when the count is its sub_id + 1.
.turn:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    inc a
    ld b, a
    ld a, [scene_departures]
    cp b
    jp nz, func_2646
    call func_23a0          ; sub_state 5
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld l, scripted_object + obj_x
    ld a, [hl]
    cp $50
    jr z, .down
    ld b, $18
    jr nc, .side
    ld b, $08
.side:
    ld l, scripted_object + obj_angle
    ld [hl], b
    ld e, l
    call func_26a3
    jp func_25cb
    .assert $ == $56F0

.to_middle:
    call func_1fdb          ; A = the new x
    cp $50
    jr nz, .ticks
    call func_23a0          ; sub_state 6
    ld l, scripted_object + obj_counter
    ld [hl], 5
.ticks:
    call func_25b8
    jp func_25b8
    .assert $ == $5704

.pause:
    call func_2387
    jp nz, func_25b8
.down:
    ld l, scripted_object + obj_sub_state
    ld [hl], 7
    ld l, scripted_object + obj_angle
    ld [hl], $10
    ld a, 2
    jp func_25cb
    .assert $ == $5717

; Off screen it lets the next one go.
.walking_out:
    call func_25b8
    call func_25b8
    call func_1fdb
    call func_2142
    ret c
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, 2
    ld [scene_departures], a
    jp func_3ad9
    .assert $ <= $5730

    .org $5753
func_0a_5753:
    call func_25b8
    ld a, [scene_state]
    cp $FF
    ret nz
    .inside $575E
    jp func_3ad9
    .assert $ == $575F

func_0a_575f:
    call func_250c
    jp c, func_3ad9
    jp func_2686
    .assert $ == $5768

; A thirty-second of the way to the controlled character per frame: to
; its y, 12 pixels left of it (sub_id 0) or right (sub_id 1).
partner_approach:
    call func_23a0          ; sub_state 1
    ld l, scripted_object + obj_counter
    ld [hl], $20
    ld a, [rider + obj_y]
    ld l, scripted_object + obj_y
    sub [hl]
    call func_0a_57ad
    ld l, scripted_object + obj_speed
    ld [hl], c
    inc l
    ld [hl], b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $F4
    jr z, .target
    ld a, $0C
.target:
    ld hl, rider + obj_x
    add a, [hl]
    ld h, d
    ld l, scripted_object + obj_x
    sub [hl]
    call func_0a_57ad
    ld l, scripted_object + obj_velocity_x
    ld [hl], c
    inc l
    ld [hl], b
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a3
    ld e, scripted_object + obj_direction
    ld [de], a
    jp func_25cb
    .assert $ <= $57AD

    .org $57AD
; BC = the signed distance A x 8 (8.8).
func_0a_57ad:
    ld b, a
    ld c, 0
    ld a, 5
.shift:
    sra b
    rr c
    dec a
    jr nz, .shift
    ret
    .assert $ == $57BA

; The script of table HL by the room byte's bits 7 and 6 set.
func_0a_57ba:
    push hl
    call func_1956
    and $C0
    call func_0176
    pop hl
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_24fe
    .assert $ <= $57D0

    .org $57D0
partner_0_scripts:
    .dw $73F3, $73F3, $73F3
partner_1_scripts:
    .dw $73F6, $73F6, $73F6
; By param.
creature_scripts:
    .dw $7443, $7456, $7469, $7469
    .assert $ == $57E4

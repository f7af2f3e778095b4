; Ids 0x82 and 0x83: a small object (0x83) that hovers at home until
; launched, flies off left in shrinking bounces and lies still; its carrier
; (0x82) runs to it, picks it up, turns back and carries it home, which
; sends the object home too.
    .include "shared_names.inc"
    .bank $09

; The carrier: related_object's high byte is the object's page, local_36
; its own home x.
    .org $79B2
func_09_79b2:
    call func_23b9
    jr nz, .running
    call func_239b
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    call func_09_7a99
    ld e, scripted_object + obj_counter
    ld a, $5A
    ld [de], a
    call func_15e9
    jp func_1e27
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $79D1
    .dw carrier_waiting, carrier_starting, carrier_running, carrier_picked_up
    .dw carrier_turned, carrier_home
    .assert $ == $79DD

; Off once the object lies 8 pixels or more to the left; 90 frames still
; at first, then hopping.
carrier_waiting:
    call func_09_7a09
    ld a, scripted_object + obj_x
    call func_211e
    ld a, [hl]
    add 8
    call func_09_7a9f
    jr c, .wait
    call func_23a0
    inc l
    ld [hl], $14
    ld a, 6
    call func_25cb
    jp func_09_7a06
.wait:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    jp z, func_09_7a93
    jp func_2387
    .assert $ <= $7A06

    .org $7A06
func_09_7a06:
    call func_09_7a93
    .assert $ == $7A09
func_09_7a09:
    call func_25b8
    jp func_229b
    .assert $ == $7A0F

carrier_starting:
    call func_09_7a06
    call func_2387
    ret nz
    ld l, scripted_object + obj_angle
    ld [hl], $18
    ld l, scripted_object + obj_speed
    ld [hl], $28
    jp func_23a0
    .assert $ == $7A21

; The pick-up is an equality at one pixel a frame.
carrier_running:
    call func_09_7a06
    ld a, scripted_object + obj_x
    call func_211e
    ld a, [hl]
    add 4
    call func_09_7a9f
    jp nz, func_1fdb
    call func_23a0
    inc l
    ld [hl], $0C
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    jp func_09_7aa5
    .assert $ <= $7A41

    .org $7A41
carrier_picked_up:
    call func_09_7a09
    call func_2387
    jr z, .turn
    call func_1fdb
    jp func_09_7aa5
.turn:
    ld l, scripted_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], $1E
    ld l, scripted_object + obj_angle
    ld [hl], 8
    ld a, 5
    call func_25cb
    jp func_09_7aa5
    .assert $ <= $7A62

    .org $7A62
carrier_turned:
    call func_09_7a09
    call func_09_7aa5
    call func_2387
    ret nz
    jp func_23a0
    .assert $ == $7A6F

; Home: the object is sent home, the carrier rests 60 frames.
carrier_home:
    call func_09_7a06
    call func_09_7aa5
    call func_1fdb
    ld e, scripted_object + obj_local_36
    ld a, [de]
    call func_09_7a9f
    ret nz
    ld a, 2
    ld [push_event_counter], a
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld [hl], 0
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    ret
    .assert $ == $7A93

; The next hop starts in the frame of the landing.
func_09_7a93:
    ld c, $20
    call func_1f04
    ret nz
    .assert $ == $7A99
func_09_7a99:
    ld bc, $FF40
    jp func_2358
    .assert $ == $7A9F

; x against A: Z equal, carry below.
func_09_7a9f:
    ld e, scripted_object + obj_x
    ld b, a
    ld a, [de]
    cp b
    ret
    .assert $ == $7AA5

; The object in front of the carrier as it faces, at its height.
func_09_7aa5:
    ld e, scripted_object + obj_angle
    ld a, [de]
    cp $18
    ld bc, $FEFB
    jr z, .left
    ld c, $07
.left:
    ld a, scripted_object
    call func_211e
    jp func_2215
    .assert $ <= $7ABA

; The object: home in local_36/37; makes its carrier 12 pixels to its left.
    .org $7ABA
func_09_7aba:
    call func_23b9
    jr nz, bouncer_running
    inc a
    ld [de], a
    ld h, d
    call func_09_7aea
    ld l, scripted_object + obj_speed
    ld [hl], $3C
    ld l, scripted_object + obj_angle
    ld [hl], $18
    call func_3ac6
    jp nz, .alone
    ld [hl], $82
    ld l, scripted_object + obj_related_object + 1
    ld [hl], d
    ld bc, $00F4
    call func_2215
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_36
    ld [hl], a
.alone:
    call func_15e9
    jp func_1e27
    .assert $ == $7AEA

; Home height: 3 pixels up (0xFCFF).
func_09_7aea:
    ld l, scripted_object + obj_z_fraction
    ld [hl], $FF
    inc l
    ld [hl], $FC
    ret
    .assert $ == $7AF2

; Drawn without a shadow.
bouncer_running:
    call func_229b
    ld h, d
    ld l, scripted_object + obj_draw_flags
    res 6, [hl]
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .waiting, .flying, .lying
; Launched by push_event_counter 1 at one of four speeds.
.waiting:
    ld a, [push_event_counter]
    dec a
    ret nz
    call func_042f
    and 3
    ld hl, launch_speed_table
    rst $18
    ld a, [hl+]
    ld b, [hl]
    ld c, a
    call func_2358
    jp func_23a0
; Each landing bounces at half the speed; one slower than 0x60 a frame
; upward ends it.
.flying:
    ld c, $20
    call func_1f04
    jp nz, func_1fdb
    ld h, d
    ld l, scripted_object + obj_speed_z
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    srl h
    rr l
    xor a
    sub l
    ld c, a
    ld a, 0
    sbc h
    ld b, a
    call func_2358
    ld h, b
    ld l, c
    ld bc, $FFA0
    call func_01d6
    ret c
    jp func_23a0
; Sent home by push_event_counter 2.
.lying:
    ld a, [push_event_counter]
    cp 2
    ret nz
    xor a
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_local_36
    ld a, [hl+]
    ld b, [hl]
    ld l, scripted_object + obj_y
    ld [hl], a
    ld l, scripted_object + obj_x
    ld [hl], b
    jp func_09_7aea
    .assert $ <= $7B59

    .org $7B59
launch_speed_table:
    .dw $FEE0, $FE80, $FE20, $FDC0
    .assert $ == $7B61

; Id 0x6E: three unrelated objects by sub_id: a leaper that hovers where
; its leap ends, a carrier that bounces off with the player, and a reset
; of three game flags.
    .include "shared_names.inc"
    .bank $09

    .org $6B22
func_09_6b22:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $6B26
    .dw leaper, carrier, func_09_6c28
    .assert $ == $6B2C

; Takes item 0x17 away, leaps left for 60 frames, then hovers at the
; height the leap ended at until room_vars bit 7 is set.
leaper:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6B30
    .dw .start, .leap, leaper_hover
    .assert $ == $6B36
.start:
    call func_239b
    call func_15e9
    ld a, $17
    call func_1702
    ld bc, $FD80
    call func_2358
    ld l, scripted_object + obj_speed
    ld [hl], $0F
    ld l, scripted_object + obj_angle
    ld [hl], $18
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    call func_26ac
    jp func_1df1
    .assert $ == $6B59
; x is held at 0x18 or more.
.leap:
    call func_1fdb
    ld e, scripted_object + obj_x
    ld a, [de]
    cp $19
    jr nc, .in_room
    ld a, $18
    ld [de], a
.in_room:
    call func_25b8
    ld c, $14
    call func_1f04
    call func_2387
    ret nz
    ld e, scripted_object + obj_z
    ld a, [de]
    ld e, scripted_object + obj_velocity_x
    ld [de], a
    call func_239b
    ld e, scripted_object + obj_x
    ld a, [de]
    ld hl, room_vars
    set 2, [hl]
    inc l
    ld [hl], a
    xor a
    call func_25cb
    .assert $ == $6B89
; A bob step every fourth frame; nothing else moves it.
leaper_hover:
    ld a, [room_vars]
    bit 7, a
    jp nz, func_3ad9
    ld a, [frame_tick]
    and 3
    ret nz
    ld h, d
    ld l, scripted_object + obj_counter
    inc [hl]
    ld a, [hl]
    and $0F
    ld hl, leaper_bob_table
    rst $10
    ld e, scripted_object + obj_velocity_x
    ld a, [de]
    add [hl]
    ld e, scripted_object + obj_z
    ld [de], a
    ret
    .assert $ == $6BAA

leaper_bob_table:
    .db $00, $00, $FF, $FF, $FF, $FE, $FE, $FE, $FE, $FE, $FE, $FF, $FF, $FF, $FF, $00
    .assert $ == $6BBA

; Runs its script until that hands over; then flies off with the player
; in a bounce that turns the player around, until the bounce dies out.
carrier:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6BBE
    .dw .start, func_250c, func_09_6bd5
    .assert $ == $6BC4
.start:
    call func_239b
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld hl, $6A28
    jp func_24fe
    .assert $ == $6BD5

func_09_6bd5:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $6BD9
    .dw carrier_pick_up, carrier_flight
    .assert $ == $6BDD

carrier_pick_up:
    call func_23a0
    ld bc, $FE00
    call func_2358
    ld a, [first_character_record + obj_y]
    ld l, scripted_object + obj_y
    ld [hl+], a
    inc l
    ld a, [first_character_record + obj_x]
    ld [hl], a
    .assert $ == $6BF1
; Turned away from the top edge.
carrier_flight:
    ld a, [frame_tick]
    rrca
    call c, func_09_6c19
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    cp 8
    jr nc, .below_top
    ld e, scripted_object + obj_angle
    ld a, $0C
    ld [de], a
.below_top:
    ld c, $40
    call func_232b
    jp c, carrier_landed
    jp func_09_6c22
    .assert $ <= $6C19

    .org $6C19
func_09_6c19:
    ld hl, first_character_record + obj_direction
    ld a, [hl]
    inc a
    and 3
    ld [hl], a
    ret
    .assert $ == $6C22

func_09_6c22:
    ld hl, first_character_record
    jp func_21fd
    .assert $ == $6C28

func_09_6c28:
    ld a, $0F
    call func_30d3
    ld a, $10
    call func_30d3
    ld a, $11
    call func_30d3
    jp func_3ad9
    .assert $ == $6C3A

; The tail of the carrier's flight (free room): the player put down once
; more, then the request to stand up.
    .org $7F92
carrier_landed:
    call func_09_6c22
    ld a, 2
    ld [player_state_request_args], a
    jp func_3ad9
    .assert $ <= $7FA0

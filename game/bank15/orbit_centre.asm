; Id 0xDE, a scene round the controlled character: the centre (sub_id 0)
; shows up above the character, rises, jumps to y 0x28, x 0x50 as a fade
; starts and sends out eight orbiters (sub_ids 1-8) that circle it at a
; pulsing radius, with sparkles all the while; a second fade widens the
; circle until the orbiters leave the screen, then the centre moves the
; screen state on and goes. room_vars byte 0 lets the orbiters circle,
; byte 1 is the radius.
    .include "shared_names.inc"

    .bank $15

; The behaviour, once a frame with D = the record's page.
    .org $6ADF
func_15_6adf:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
orbit_centre_kinds:
    .dw func_15_6af5
    .dw func_15_6c2d, func_15_6c2d, func_15_6c2d, func_15_6c2d
    .dw func_15_6c2d, func_15_6c2d, func_15_6c2d, func_15_6c2d
    .assert $ == $6AF5

func_15_6af5:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
orbit_centre_states:
    .dw func_15_6b01, func_15_6b32, func_15_6b44, func_15_6b6a
    .assert $ == $6B01

; First frame: just above the character, which is made to stand, with a
; sparkle that lasts 120 frames. Without a record for it the centre stays
; undrawn and its wait is 256 frames.
func_15_6b01:
    call func_239b
    call func_15e9
    ld a, [first_character_record + obj_y]
    sub $0E
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [first_character_record + obj_x]
    ld e, scripted_object + obj_x
    ld [de], a
    call func_29f4
    ld a, $F1
    call func_0c74
    ld a, $77
    call func_0c74
    ld b, $84
    call func_24af
    ret nz
    ld l, scripted_object + obj_counter
    ld a, $78
    ld [hl], a
    ld e, l
    ld [de], a
    jp func_1e27
    .assert $ == $6B32

; The wait, the character held in its state by argument 0x0F.
func_15_6b32:
    ld a, $0F
    ld [player_state_request_args], a
    call func_2387
    ret nz
    ld [hl], $40
    ld l, scripted_object + obj_speed
    ld [hl], $14
    jp func_239b
    .assert $ == $6B44

; The rise along the angle the record was made with, half a pixel a frame
; for 64 frames, then the jump to the fixed point and the first fade.
func_15_6b44:
    call func_1fdb
    call func_15_6c94
    call func_2387
    ret nz
    ld [hl], $78
    ld a, $10
    ld [player_state_request_args], a
    ld l, scripted_object + obj_y
    ld [hl], $28
    ld l, scripted_object + obj_x
    ld [hl], $50
    ld a, $8A
    call func_0c74
    ld a, $03
    call func_315c
    jp func_239b
    .assert $ == $6B6A

; At the point: sparkles and hover every frame, then the step of sub_state.
func_15_6b6a:
    call func_15_6c94
    call func_15_6ccb
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
orbit_centre_steps:
    .dw func_15_6b88, func_15_6b94, func_15_6bd3, func_15_6be6, func_15_6bf3
    .dw func_15_6be6, func_15_6bf3, func_15_6be6, func_15_6c07, func_15_6c18
    .assert $ == $6B88

func_15_6b88:
    call func_2387
    ret nz
    ld [hl], $14
    inc l
    ld [hl], $08
    jp func_23a0
    .assert $ == $6B94

; Every 20 frames an orbiter, from the entry of orbiter_table that counter2
; reaches; one with no record free is not made, but counts.
func_15_6b94:
    call func_2387
    ret nz
    ld [hl], $14
    inc l
    dec [hl]
    ld a, [hl]
    ld bc, orbiter_table
    call func_007e
    call func_3ac6
    jr nz, .counted
    ld [hl], $DE
    inc l
    ld a, [bc]
    ld [hl], a
    inc bc
    ld a, [bc]
    ld l, scripted_object + obj_angle
    ld [hl], a
    call func_21fd
.counted:
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret nz
    ld e, scripted_object + obj_counter
    ld a, $78
    ld [de], a
    jp func_23a0
    .assert $ <= $6BC3

; sub_id and angle of the orbiters, made from the last entry to the first:
; sub_ids 1-8 at angles 45 degrees apart.
    .org $6BC3
orbiter_table:
    .db 8, $1A, 7, $16, 6, $12, 5, $0E, 4, $0A, 3, $06, 2, $02, 1, $1E
    .assert $ == $6BD3

; The orbiters may circle, at radius 32.
func_15_6bd3:
    call func_2387
    ret nz
    ld [hl], $3C
    ld hl, room_vars
    ld [hl], $01
    inc l
    ld [hl], $20
    jp func_23a0
    .assert $ <= $6BE6

; The radius shrinks or grows a pixel every fourth frame for 60 frames.
    .org $6BE6
func_15_6be6:
    ld a, [frame_tick]
    and $03
    jr nz, orbit_centre_pulse_count
    ld hl, room_vars + 1
    dec [hl]
    jr orbit_centre_pulse_count
    .assert $ == $6BF3

func_15_6bf3:
    ld a, [frame_tick]
    and $03
    jr nz, orbit_centre_pulse_count
    ld hl, room_vars + 1
    inc [hl]
orbit_centre_pulse_count:
    call func_2387
    ret nz
    ld [hl], $3C
    jp func_23a0
    .assert $ == $6C07

; The second fade begins and the circle widens.
func_15_6c07:
    ld hl, room_vars + 1
    inc [hl]
    ld a, $B4
    call func_0c74
    ld a, $04
    call func_312f
    jp func_23a0
    .assert $ == $6C18

; Wider every frame until the fade is over; then the next screen state, the
; last fade, and the centre goes.
func_15_6c18:
    ld hl, room_vars + 1
    inc [hl]
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, screen_state
    inc [hl]
    ld a, $08
    call func_315c
    jp func_3ad9
    .assert $ == $6C2D

; An orbiter.
func_15_6c2d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
orbit_centre_orbiter_states:
    .dw func_15_6c39, func_15_6c5c, func_15_6c66, func_15_6c6e
    .assert $ == $6C39

; First frame: from the centre of its cell, eight pixels left, on the
; ground: made at the point 0x28, 0x50 that is the point itself.
func_15_6c39:
    call func_239b
    ld l, scripted_object + obj_counter
    ld [hl], $10
    ld l, scripted_object + obj_speed
    ld [hl], $50
    ld a, $98
    call func_0c74
    call func_2099
    ld a, [hl]
    sub $08
    ld [hl+], a
    xor a
    ld [hl+], a
    ld [hl], a
    call func_15e9
    jp func_1e15
    .assert $ <= $6C5C

; Out along its angle for 16 frames, two pixels a frame: onto the circle.
    .org $6C5C
func_15_6c5c:
    call func_1fdb
    call func_2387
    ret nz
    jp func_239b
    .assert $ == $6C66

func_15_6c66:
    ld a, [room_vars]
    and a
    ret z
    jp func_239b
    .assert $ == $6C6E

; Round the point, an angle step every second frame, at the radius of the
; moment; off the screen it goes. Each pass of angle 0 sounds.
func_15_6c6e:
    call func_2142
    jp nc, func_3ad9
    ld a, [frame_tick]
    rrca
    ret c
    ld e, scripted_object + obj_angle
    ld a, [de]
    inc a
    and $1F
    ld [de], a
    call z, func_15_6c8f
    ld a, [room_vars + 1]
    ld bc, $2850
    jp func_20cc
    .assert $ <= $6C8F

    .org $6C8F
func_15_6c8f:
    ld a, $C9
    jp func_0c74
    .assert $ == $6C94

; Every eighth frame a sparkle below the record, at the next of eight
; places; none when no record is free.
func_15_6c94:
    ld a, [frame_tick]
    and $07
    ret nz
    ld bc, $8403
    call func_24b1
    ret nz
    ld a, [frame_tick]
    rrca
    rrca
    rrca
    and $07
    ld bc, sparkle_offset_table
    call func_007e
    ld l, scripted_object + obj_y
    ld a, [bc]
    add a, [hl]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    add a, [hl]
    ld [hl], a
    ret
    .assert $ == $6CBB

; dy, dx of the sparkles.
sparkle_offset_table:
    .db 16, 2, 16, -2, 8, 5, 8, -5, 12, 8, 12, -8, 6, 11, 6, -11
    .assert $ == $6CCB

; The centre bobs, a new height every eighth frame.
func_15_6ccb:
    ld a, [frame_tick]
    ld c, a
    and $07
    ret nz
    ld a, c
    rrca
    rrca
    rrca
    and $07
    add a, low(hover_z_table)
    ld l, a
    ld h, high(hover_z_table)
    ld a, [hl]
    ld e, scripted_object + obj_z
    ld [de], a
    ret
    .assert $ == $6CE2

hover_z_table:
    .db -1, -2, -1, 0, 1, 2, 1, 0
    .assert $ == $6CEA

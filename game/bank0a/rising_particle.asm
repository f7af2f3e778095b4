; Id 0x91: with sub_id 0 a small particle that rises swaying and goes after
; its time (blinking first) or past the top of the room, or in rooms of
; property bit 5 straight up while over a listed tile; with any other
; sub_id an unseen emitter that rides its linked record and lets a
; particle go every 90 frames.
    .include "shared_names.inc"
    .bank $0A

    .org $41E7
func_0a_41e7:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .emitter
    call func_23b9          ; state
    jr nz, .rising
    call func_0a_4284       ; gone before any set-up
    jp c, func_3ad9
    call func_15e9
    call func_239b          ; state 1
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld l, scripted_object + obj_counter
    ld [hl], 4
    inc l
    ld [hl], 180            ; counter2: the life
    call func_041a          ; HL kept
    and 1
    add a, a
    dec a                   ; odd: +1, even: -1
    ld l, scripted_object + obj_local_30
    ld [hl+], a
    ld [hl], 5              ; local_31: turns to the first reversal
    ld a, [room_properties]
    bit 5, a
    jp nz, func_1e30        ; draw_flags 0x83, the angle as made
.aim:
    call func_042f
    and $07
    cp 5
    jr nc, .aim
    sub 2                   ; 30, 31, 0, 1 or 2
    and $1F
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], a
    jp func_1e1e            ; draw_flags 0x81

.rising:
    call func_0a_4284
    jp c, func_3ad9
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    cp $F0                  ; risen past the top
    jp nc, func_3ad9
    call func_2387          ; counter
    ret nz
    ld [hl], 4
    ld l, scripted_object + obj_local_31
    dec [hl]
    ld l, scripted_object + obj_local_30
    jr nz, .turn
    xor a
    sub [hl]
    ld [hl], a              ; the step reversed
    inc l
    ld [hl], 8
    dec l
.turn:
    ld a, [hl]
    ld l, scripted_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
    ret

.emitter:
    call func_23b9
    jr z, .emitter_first
    ld a, player_object + obj_collision_flags
    call func_211e          ; HL = the linked record's field
    bit 7, [hl]
    jp z, func_3ad9         ; it left the collision pass
    call func_222f          ; its y, x and z
    call func_2387          ; counter
    ret nz
    .inside $4276
    ld [hl], 90
    .assert $ == $4277
    ld b, $91
    .assert $ == $4279
    jp func_24af            ; a particle, sub_id 0, here
.emitter_first:
    call func_239b          ; state 1
    ld l, scripted_object + obj_counter
    ld [hl], 30
    ret
    .assert $ == $4284

; Carry when the particle must go: in a room of property bit 5 when the
; tile under it is not on the room type's list; else when counter2 runs
; out, blinking through its last 59 frames.
func_0a_4284:
    ld a, [room_properties]
    bit 5, a
    jr z, .timed
    call func_1432          ; the tile under it
    ld hl, $23C3            ; the tile lists by room type
    call func_1ddd          ; carry when listed
    ccf
    ret
.timed:
    call func_238c          ; counter2
    jr z, .gone
    ld a, [hl]
    cp 60
    ret nc
    ld l, scripted_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    ret
.gone:
    scf
    ret
    .assert $ == $42A8

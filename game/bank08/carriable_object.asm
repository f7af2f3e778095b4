; Id 0x4D. Variant 0 is a carriable object: unique, it talks until its
; script frees it, then can be picked up, held, thrown or put down, and
; walks toward a point another object writes into it; while held it shows
; its code and, once matched, plays a sound every 0x14 frames. Variant 1
; drops onto the controlled character, bounces, and hands over to an
; id-0x05 object when the room's scene says so. A sub_id whose low seven
; bits lie past the two does nothing (code follows the table).
    .include "shared_names.inc"
    .bank $08

    .org $736E
func_08_736e:
    call sub_id_below_2
    rst $00
    .dw func_08_7376, func_08_7484
func_08_7376:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7380, func_08_73be, func_08_73fd
    .assert $ == $7380

; Only with game flag 0x1B and as the only record of its id, a record
; deleted earlier in the frame no longer counting. The code is 0 when
; item 0x4A is owned.
func_08_7380:
    call func_239b
    ld a, $1B
    call func_30c7
    jp z, func_3ad9
    ld c, $4D
    call func_2283
    ld a, h
    cp d
    jp nz, func_3ad9
    call func_228f
    jp z, func_3ad9
    ld a, $4A
    call func_1717
    jr c, .owned
    call func_041a
    and 3
    inc a
    ld e, scripted_object + obj_local_38
    ld [de], a
.owned:
    ld a, $4D
    call func_24f5
    ld hl, $60AE            ; its script
    call func_24fe
    call func_15e9
    jp func_1e03
    .assert $ <= $73BE

    .org $73BE
func_08_73be:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_73c6, func_08_73cc
    .assert $ == $73C6

; Solid while the script runs; the script frees it.
func_08_73c6:
    call func_261d
    jp func_250c
    .assert $ == $73CC

; A target point lasts one frame; reaching it ends the object.
func_08_73cc:
    ld h, d
    ld l, scripted_object + obj_local_3a
    ld a, [hl+]
    and a
    jr z, .clear
    ld b, a
    ld c, [hl]
    push bc                 ; the box test uses B and C
    call func_1ba1
    pop bc
    jr c, .reached
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    call func_1fdb
.clear:
    ld e, scripted_object + obj_local_3a
    xor a
    ld [de], a
    inc e
    ld [de], a
    jp func_2b75
.reached:
    ld bc, $4D0A
    call func_184b
    jp func_3ad9
    .assert $ <= $73FD

    .org $73FD
func_08_73fd:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_7409, func_08_741a, func_08_743d, func_08_7451
    .assert $ == $7409

func_08_7409:
    call func_23a0
    xor a
    ld [carried_object], a
    ld e, scripted_object + obj_local_39
    ld [de], a
    inc a
    call func_25cb
    jp func_1dfa
    .assert $ == $741A

; Held: the code goes out every frame; a frame without the match bit
; starts the sound timer afresh.
func_08_741a:
    ld hl, carried_object_code
    ld a, [hl]
    rla
    ld e, scripted_object + obj_local_38
    ld a, [de]
    ld [hl], a
    jr c, .matched
    ld e, scripted_object + obj_counter
    ld a, $14
    ld [de], a
    ld a, 1
    jp func_25cb
.matched:
    call func_25b8
    call func_2387
    ret nz
    ld [hl], $14
    ld a, $7E
    jp func_0c74
    .assert $ == $743D

; Thrown: gone outside the room's bounds; local_39 marks the throw.
func_08_743d:
    call func_215d
.outside:
    jp nc, func_3ad9
    call func_21e0
    jr c, func_08_747e
    ld h, d
    ld l, scripted_object + obj_enabled
    res 1, [hl]
    ld l, scripted_object + obj_local_39
    ld [hl], d
    ret
    .assert $ == $7451

; Let go, or landed after a throw: free again where it lands on screen,
; with a text only after a throw.
func_08_7451:
    ld c, $20
    call func_1f04
    ret nz
    call func_21e0
    jr c, func_08_747e
    call func_2142
    jr nc, func_08_743d.outside
    ld h, d
    ld l, scripted_object + obj_enabled
    res 1, [hl]
    ld l, scripted_object + obj_state
    dec [hl]
    inc l
    ld [hl], 1
    xor a
    call func_25cb
    call func_1e27
    ld e, scripted_object + obj_local_39
    ld a, [de]
    and a
    ret z
    ld bc, $4D06
    jp func_184b
    .assert $ == $747E

; Lost on a ground tile.
func_08_747e:
    ld bc, $4D09
    jp func_184b
    .assert $ == $7484

func_08_7484:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7494, func_08_74b3, func_08_74c7, func_08_74e2, func_08_74fc, func_08_750d
    .assert $ == $7494

; Not once the room's flag bit 5 is set.
func_08_7494:
    call func_239b
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld a, 1
    ld [freeze_flags], a
    ld a, [first_character_record + obj_y]
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [first_character_record + obj_x]
    ld e, scripted_object + obj_x
    ld [de], a
    jp func_15e9
    .assert $ == $74B3

; The drop starts from just above the screen once the character stands.
func_08_74b3:
    ld a, [first_character_record + obj_z]
    and a
    ret nz
    call func_239b
    call func_2130
    ld e, scripted_object + obj_z
    ld [de], a
    call func_29f4
    jp func_1dfa
    .assert $ == $74C7

; The first landing, hard or not, starts the slide.
func_08_74c7:
    ld c, $20
    call func_232b
    ret nz
    call func_239b
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld l, scripted_object + obj_angle
    ld [hl], $10
    ld a, 2
    ld [player_state_request_args], a
    ld a, $CA
    jp func_0c74
    .assert $ == $74E2

; Every landing sounds, the one where the bounce dies out too.
func_08_74e2:
    call func_1fdb
    ld c, $20
    call func_232b
    ret nz
    jr nc, .landing
    call func_239b
    ld l, scripted_object + obj_counter
    ld [hl], $28
    call func_1e27
.landing:
    ld a, $CA
    jp func_0c74
    .assert $ == $74FC

func_08_74fc:
    call func_2387
    ret nz
    call func_239b
    xor a
    ld [freeze_flags], a
    ld bc, $4D07
    jp func_184b
    .assert $ == $750D

func_08_750d:
    ld a, [room_vars]
    and a
    ret z
    call func_24ad
    jp func_3ad9
    .assert $ == $7518

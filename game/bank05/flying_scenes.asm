; The flying companion's event steps (state 0x0A, the step in param): the
; set-up, waiting to be talked to, flashing, the scripted jump and falls,
; waiting for the event's bit, the event done (the mount offered), and the
; walk to its place, the text, control back and the departure.
    .include "shared_names.inc"
    .bank 5

; This save's companion before bit 5 of its event byte stands flashing
; (step 2); otherwise it waits to be talked to with animation 0.
    .org $7A62
func_05_7a62:
    ld h, d
    ld l, obj_param
    ld [hl], 1
    ld a, [companion_id]
    cp $0D
    jr nz, .talks
    ld a, [character_event_flags + 4]
    bit 5, a
    jr nz, .talks
    ld [hl], 2
    ld c, 1
    call func_05_4547
    jr .listed
.talks:
    xor a
    ld l, obj_local_3f
    ld [hl], a
    call func_2a51
.listed:
    call func_1e0c
    ld e, obj_local_3d
    jp func_1af2
    .assert $ <= $7A8D

    .org $7A8D
func_05_7a8d:
    call func_05_485a
    call func_05_7b9e
    ld a, [character_event_flags + 4]
    rla
    jr c, func_05_7ad3.done
    ld e, obj_local_3d
    ld a, [de]
    and a
    ret z
    ld a, $81               ; talked to: the character holds still
    ld [freeze_flags], a
    ret
    .assert $ <= $7AA7

; Flashing while invincible_counter runs; its end leaves the palette as
; it is.
    .org $7AA7
func_05_7aa7:
    ld h, d
    ld l, obj_invincible_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    jp func_05_4244
    .assert $ <= $7AB2

    .org $7AB2
func_05_7ab2:
    call func_05_485a
    call func_2a36
    call func_05_4917
    ret nz
    ld c, $10
    jp func_1f04
    .assert $ == $7AC1

func_05_7ac1:
    call func_05_485a
    ld c, $10
    call func_1f04
    ret nz
    ld h, d
    ld l, obj_local_3e
    set 6, [hl]
    jp func_2a36
    .assert $ <= $7AD3

    .org $7AD3
func_05_7ad3:
    call func_05_485a
    call func_05_7b9e
    ld a, [character_event_flags + 4]
    bit 5, a
    ret z
    ld a, $FF
    ld [hud_refresh_flags], a
    .assert $ == $7AE4
; The event is done: off the list, and the mount at any distance.
.done:
    xor a
    ld e, obj_local_3d
    ld [de], a
    call func_1b07
    ld c, 1
    call func_05_4547
    jp func_05_4948
    .assert $ == $7AF3

func_05_7af3:
    call func_05_485a
    xor a
    ld e, obj_local_3e
    ld [de], a
    ld c, $10
    jp func_1f04
; The walk to its place is there (its own room is full).
.there:
    ld e, obj_local_3e
    ld a, 1
    ld [de], a
    jp func_05_7ba7
    .assert $ <= $7B0C

    .org $7B0C
func_05_7b0c:
    ld c, $10
    call func_1f04
    call func_2a36
    call func_05_441e
    ld a, [second_character_record + obj_x]
    cp $38
    jp c, func_05_710c.aims ; toward (0x40, 0x70)
    jp func_05_7af3.there
    .assert $ <= $7B26

    .org $7B26
func_05_7b26:
    call func_05_485a
    ld e, obj_local_3e
    ld a, [de]
    bit 1, a
    ret z
    ld bc, $220F
    call func_184b
    jp func_05_7ba7
    .assert $ == $7B38

; Control back to the character, sent left; the companion hops off left.
func_05_7b38:
    call func_1832
    call func_05_45f5
    ld a, $18
    ld hl, first_character_record + obj_angle
    ld [hl], a
    ld [player_input_angle], a
    ld l, obj_speed
    ld [hl], $32
    ld bc, $FEC0
    call func_2358          ; H = D
    ld l, obj_angle
    ld [hl], $18
    ld l, obj_counter
    ld [hl], $1E
    ld c, $0C
    call func_05_4547
    jp func_05_7ba7
    .assert $ == $7B61

; The character held in state 8 facing it; after the count it walks off
; the screen and is deleted.
func_05_7b61:
    call func_2a36
    ld a, [second_character_record + obj_speed_z + 1]
    and a
    ld c, $10
    call nz, func_1f04
    ld a, [player_airborne]
    and a
    ret nz
    call func_29f4
    ld hl, first_character_record + obj_x
    ld a, [second_character_record + obj_x]
    cp $80
    jr nc, .left
    cp [hl]
    ld a, 1
    jr nc, .faces
.left:
    ld a, 3
.faces:
    ld l, obj_direction
    ld [hl], a
    call func_05_4917
    ret nz
    call flying_leave_walk
    call func_2142
    ret c
.gone:
    xor a
    ld [parked_object], a
    ld [cutscene_active], a
    jp func_2c29
    .assert $ == $7B9E

    .org $7BA7
func_05_7ba7:
    ld h, d
    ld l, obj_param
    inc [hl]
    ret
    .assert $ <= $7BAD

; The walk of the departure (free room). A companion walled in on the screen
; would walk on for ever with the character held: a frame whose walk moves it
; nothing ends the departure as leaving the screen does.
    .org $7F85
flying_leave_walk:
    call scene_walk
    ret nz
    pop hl
    jp func_05_7b61.gone
    .assert $ <= $7F9A

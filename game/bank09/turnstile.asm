; Id 0x7D, a turnstile on one cell: touched by the character on the ground
; it turns a quarter turn carrying the character round its pivot, and its
; orientation, kept in a bit of the third toggle-flag byte, flips after it.
; sub_id 2 is its companion, whose animation follows the orientation.
    .include "shared_names.inc"
    .bank $09

    .org $46BF
func_09_46bf:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw turnstile_main, turnstile_main, turnstile_companion
    .assert $ == $46C9

turnstile_main:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, func_250c, turnstile_decide, turnstile_turning, turnstile_settling
    .assert $ == $46D7
; y is a cell, x the toggle bit.
.set_up:
    call func_239b
    ld e, scripted_object + obj_x
    ld a, [de]
    ld e, scripted_object + obj_local_3a
    ld [de], a
    ld b, a
    ld a, [toggle_flags + 2]
    and b
    jr z, .orientation
    ld a, 1
.orientation:
    ld e, scripted_object + obj_sub_id
    ld [de], a
    add a, a
    add a, a
    add a, a
    ld e, scripted_object + obj_angle
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    call func_2076
    call func_15e9
    ld hl, $49BC            ; 0B:49BC
    call func_24fe
    call func_1e27
    ld bc, $7D02
    call func_24b1
    ret nz                  ; no companion then
    ld l, scripted_object + obj_related_object
    ld [hl], d
    ret
    .assert $ == $4710

; The script saw contact; the turn needs the character's update of this
; frame to have left bit 4 of player_frame_status set, on the ground.
turnstile_decide:
    ld hl, player_frame_status
    ld a, [player_airborne]
    and a
    jr nz, .no_turn
    bit 4, [hl]
    jr nz, .turn
.no_turn:
    res 7, [hl]
    ld h, d
    ld l, scripted_object + obj_state
    dec [hl]
    ld hl, $49C0            ; 0B:49C0
    jp func_24fe
.turn:
    call func_239b
    call func_2b57
    ld c, $28
    call turnstile_side
    rrca
    ld e, scripted_object + obj_direction
    ld [de], a
    add a, a
    add a, a
    ld b, a
    ld e, scripted_object + obj_angle
    ld a, [de]
    add a, a
    add a, b
    ld hl, turnstile_start_table
    rst $10
    ld e, scripted_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [first_character_record + obj_y], a
    inc hl
    ld e, scripted_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [first_character_record + obj_x], a
    inc hl
    ld a, [hl+]
    ld [first_character_record + obj_direction], a
    ld a, [hl]
    ld e, scripted_object + obj_local_39
    ld [de], a
    call func_29f4
    ld hl, freeze_flags
    set 7, [hl]
    ld a, 4
    call func_24a7
    ld a, $6C
    jp func_0c74
    .assert $ <= $476E

    .org $476E
; The animation hands out the steps round the orbit, each taken once.
turnstile_turning:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    jr z, .tick
    inc a
    jr z, .end
    dec a
    jp turnstile_step
.tick:
    jp func_25b8
.end:
    call func_239b
    inc l
    inc l
    ld [hl], $10            ; counter
    xor a
    ld [freeze_flags], a
    ld hl, first_character_record + obj_direction
    ld a, [hl+]
    add a, a
    add a, a
    add a, a
    ld [hl], a              ; its angle
    ld hl, player_state_request
    ld [hl], $0B
    inc hl
    inc hl
    ld [hl], $10            ; CC6B is left as it is
    jr turnstile_release
    .assert $ <= $479C

    .org $479C
turnstile_settling:
    call func_2387
    ret nz
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    ld hl, toggle_flags + 2
    xor [hl]
    ld [hl], a
    ld h, d
    ld l, scripted_object + obj_attributes
    ld a, [hl]
    xor 1
    ld [hl], a
    ld l, scripted_object + obj_angle
    ld a, [hl]
    xor 8
    ld [hl], a
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld hl, $49BF            ; 0B:49BF
    jp func_24fe
    .assert $ == $47BF

turnstile_companion:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, turnstile_follow
    .assert $ == $47C7
.set_up:
    call func_239b
    call func_15e9
    call func_1e27
    jr turnstile_follow
turnstile_release:
    ld hl, player_frame_status
    res 7, [hl]
    ret
    .assert $ <= $47D9

    .org $47D9
turnstile_follow:
    ld e, scripted_object + obj_related_object
    ld a, [de]
    ld h, a
    ld l, scripted_object + obj_angle
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld b, a
    ld a, [de]
    cp b
    jr z, .same
    ld a, b
    ld [de], a
    rrca
    rrca
    rrca
    add a, 2
    push hl
    call func_25cb
    pop hl
.same:
    ld l, scripted_object + obj_attributes
    ld a, [hl]
    ld e, scripted_object + obj_attributes
    ld [de], a
    jp func_25b8

; B = the step: the character moves to orbit index local_39 + B.
turnstile_step:
    ld b, a
    xor a
    ld [de], a
    ld a, $70
    call func_0c74
    ld e, scripted_object + obj_local_39
    ld a, [de]
    add a, b
    and $0F
    add a, a
    ld hl, turnstile_orbit_table
    rst $10
    ld e, scripted_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [first_character_record + obj_y], a
    inc hl
    ld e, scripted_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [first_character_record + obj_x], a
    jp func_25b8
    .assert $ <= $4825

    .org $4825
; By the character's side: [dy][dx][its new direction][orbit index];
; orientation 0, then orientation 1.
turnstile_start_table:
    .db -12, 0, 3, 8
    .db 0, 12, 0, 4
    .db 12, 0, 1, 0
    .db 0, -12, 2, 12
    .db -12, 0, 1, 8
    .db 0, 12, 2, 4
    .db 12, 0, 3, 0
    .db 0, -12, 0, 12
; [dy][dx] round the pivot, from below it, clockwise on screen.
turnstile_orbit_table:
    .db 12, 0,  10, 2,  8, 8,  2, 10
    .db 0, 12,  -2, 10,  -8, 8,  -10, 2
    .db -12, 0,  -10, -2,  -8, -8,  -2, -10
    .db 0, -12,  2, -10,  8, -8,  10, -2
    .assert $ == $4865

    .org $7F7A
; The side of the first character, as twice a direction. The contact came
; first, so it may lie 0x28 pixels or more away, where func_1f60 finds no
; side: then the turn takes the row above the pivot. In free room: the
; turn's room is full.
turnstile_side:
    call func_1f60
    ret c
    xor a
    ret
    .assert $ <= $7F80

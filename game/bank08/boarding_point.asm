; Id 0x16, the boarding point: it stands solid beside a cell of tile 0x5F,
; facing away from it. Four frames of pushing against it, lined up, make
; the character jump toward it; when the character comes down 1-6 pixels
; above the ground, the record 0xD100 takes its place as id 0x0A and the
; point is gone. A room-load record of kind 3 brings it back until then.
    .include "shared_names.inc"
    .bank $08

    .org $443B
func_08_443b:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_4447, func_08_4476, func_08_44bf, func_3ad9
    .assert $ == $4447

; The set-up goes on with the first frame of waiting; its link to a
; room-load record is made in the tail (see boarding_point_link).
func_08_4447:
    call func_239b
    call func_15e9
    ld a, 6
    call func_248d
    ld l, scripted_object + obj_counter
    ld [hl], 4
    ld a, $5F
    call func_1444
    xor 2                   ; no tile 0x5F found: 0xFD
    ld e, scripted_object + obj_direction
    ld [de], a
    ld b, a
    add a, a
    add a, a
    add a, a
    inc e
    ld [de], a              ; angle
    ld a, b
    and 1
    call func_25cb
    call func_308c
    call func_307e
    jp boarding_point_link
    .assert $ <= $4476

; A frame without contact keeps the count; a failed test restarts it.
    .org $4476
func_08_4476:
    call func_2297
    ld a, [player_airborne]
    rlca
    jr c, .airborne
    call func_261d
    ret nc
.airborne:
    ld a, [first_character_record + obj_z]
    and a
    jr nz, .restart
    call func_1cde
    jr nc, .restart
    call func_26b2
    jr nc, .restart
    ld a, 1
    ld [player_pose_request], a
    call func_2387
    ret nz
    call func_239b
    ld a, $81
    ld [player_airborne], a
    ld hl, first_character_record + obj_speed
    ld [hl], $14
    ld l, obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], $FE
    call func_1e5a
    xor $10                 ; from the character toward the point
    ld [first_character_record + obj_angle], a
    ret
.restart:
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], 4
    ret
    .assert $ == $44BF

; The character falls: the hand-over comes when it is 1-6 pixels up.
func_08_44bf:
    ld a, [first_character_record + obj_z]
    cp $FA
    ret c
    ld a, [first_character_record + obj_speed_z + 1]
    rlca
    ret c
    call func_239b
    .assert $ == $44CD
; Entered from the state step above with H = D.
func_08_44cd:
    ld l, scripted_object + obj_direction
    ld a, [hl+]
    ld b, [hl]
    ld hl, second_character_record
    ld [hl], $03
    inc l
    ld [hl], $0A
    ld l, obj_direction
    ld [hl+], a
    ld [hl], b
    call func_21fd
    jp func_308c
    .assert $ == $44E3

; The tail of the set-up, in the room the tile guard leaves free behind
; its code: the room-load record, when one was free, then the first
; frame of waiting.
    .org $42D9
boarding_point_link:
    ld a, 3
    call z, func_30a3
    jp func_08_4476
    .assert $ == $42E1

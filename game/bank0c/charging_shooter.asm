; Id 0x0D: walks the four main directions, now and then toward the
; character, and charges at double pace when it faces the character lined
; up with it; now and then it stops, turns to the character and fires a
; fast shot. It charges at a lure, and sub_id 2 stays defeated.
    .include "shared_names.inc"
    .bank $0C

    .org $4A96
func_0c_4a96:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; frozen
    jr z, .defeated
    dec a
    ret z                   ; hit
    jp knockback_then_check_animated

.defeated:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 2
    jr nz, .gone
    ld hl, unique_enemy_defeated
    set 3, [hl]
.gone:
    jp func_27ce            ; the defeat path

; A lure sets the charging pace in the frame it takes over.
.run:
    call aim_freeze_override
    jr z, .dispatch
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $28
.dispatch:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw charger0d_set_up, func_0c_4b25, func_0c_4b25, func_0c_4b25
    .dw charger0d_lure, func_0c_4b25, func_0c_4b25, func_0c_4b25
    .dw func_0c_4b26, func_0c_4b4b, func_0c_4b58
    .assert $ == $4AD8

; Sub_id 2 is gone once the one of a kind has been defeated.
charger0d_set_up:
    ld h, d
    ld l, hittable_object + obj_sub_id
    ld a, [unique_enemy_defeated]
    and $08
    ld a, [hl]
    jr z, .keep
    cp 2
    jp z, func_2e28
.keep:
    ld hl, charger_aim_mask_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_local_30
    ld [de], a
    call func_1e03          ; draw_flags 0xC2
    call func_042f
    and $30
    ld c, a
    ld h, d
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 8
    jp func_0c_4b26.walk
    .assert $ <= $4B05

    .org $4B05
charger_aim_mask_table:
    .db $07, $03, $01
    .assert $ == $4B08

; Charging at the lure; when it is gone, a new decision.
charger0d_lure:
    ld a, [aim_freeze]
    and a
    jr z, func_0c_4b79
    call reaim
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    ld [de], a
    ld b, 4
    call func_0c_4ba2
    call small_move_set0
    jp func_275f            ; animation tick
    .assert $ <= $4B25

    .org $4B25
func_0c_4b25:
    ret

; A walk of 0x30-0x60 frames, or (one time in mask + 1) the aim for a shot.
func_0c_4b26:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld b, [hl]
    ld c, $30
    call random_masked
    ld a, b
    and a
    jp z, charger0d_aim
.walk:
    call step_state         ; 9
    ld a, c
    add a, $30
    ld l, hittable_object + obj_counter
    ld [hl], a
    jr charger0d_choice
    .assert $ <= $4B4B

    .org $4B4B
; A blocked step chooses again and keeps the walk time.
func_0c_4b4b:
    call count_down
    jr z, func_0c_4b79
    call walk_move
    jp nz, func_275f
    jr charger0d_choice
    .assert $ == $4B58

; After the aim the shot; without a free record, a new decision.
func_0c_4b58:
    call count_down
    jr nz, .tick
    ld b, $1B
    call new_linked_secondary
    jr nz, func_0c_4b79
    call func_042f
    and $30
    add a, $30
    ld e, hittable_object + obj_counter
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_state
    dec [hl]                ; 9: walks on where it aimed
.tick:
    jp func_275f
    .assert $ == $4B79

func_0c_4b79:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    jr func_0c_4b58.tick
    .assert $ == $4B80

; A new way, and the charge when the character is lined up ahead.
charger0d_choice:
    call func_0c_4bb0
    ld b, $0E
    call func_1fac          ; lined up with the character's record
    jp nc, .walking
    call func_1e52
    add a, 4
    and $18
    ld h, d
    ld l, hittable_object + obj_angle
    cp [hl]
    ld bc, $0428
    jr z, .set
.walking:
    ld bc, $0014
.set:
    ld e, hittable_object + obj_speed
    ld a, c
    ld [de], a
    .assert $ == $4BA2, "the choice falls into func_0c_4ba2"

; Animation angle / 8 + B when it is not the one running.
func_0c_4ba2:
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    rrca
    rrca
    add a, b
    ld h, d
    ld l, hittable_object + obj_direction
    jp face_angle.set
    .assert $ <= $4BB0

    .org $4BB0
; One time in mask + 1 the way to the character, else a random one.
func_0c_4bb0:
    call func_042f
    ld h, d
    ld l, hittable_object + obj_local_30
    and [hl]
    jp z, angle_toward_straight
    jp angle_random_straight
    .assert $ == $4BBD

    .org $7F15
; The aim: state 10 for eight frames, facing the character.
charger0d_aim:
    call step_state
    inc [hl]                ; 10
    ld l, hittable_object + obj_counter
    ld [hl], 8
    call angle_toward_straight
    jp face_angle
    .assert $ <= $7F23

; Ids 0x0C, 0x20 and 0x22, and 0x21: walkers that stop for eight frames,
; turn and walk on, and at every second stop shoot when their new way
; points at the character. 0x0C-0x22 follow a lure, and sub_id 2 stays
; defeated; 0x21 instead turns to the character at one stop in four and is
; dragged by the pull item.
    .include "shared_names.inc"
    .bank $0C

    .org $498A
func_0c_498a:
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
    set 1, [hl]
.gone:
    jp func_27ce            ; the defeat path

.run:
    call aim_freeze_override
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw wanderer_set_up, func_0c_4a00, func_0c_4a00, func_0c_49f4
    .dw wanderer_lure, launched_state, func_0c_4a00, func_0c_4a00
    .dw func_0c_4a01, wanderer_stand
    .assert $ == $49C3

; Sub_ids 2 and 3 are gone once the one of a kind has been defeated.
wanderer_set_up:
    ld h, d
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    ld l, hittable_object + obj_sub_id
    bit 1, [hl]
    jr z, func_0c_4a49
    ld a, [unique_enemy_defeated]
    bit 1, a
    jp nz, func_2e28
    jr func_0c_4a49
    .assert $ <= $49D9

    .org $49D9
; Toward the lure in main directions; when it is gone, a new walk.
wanderer_lure:
    ld a, [aim_freeze]
    and a
    jp z, func_0c_4a79
    call reaim
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    ld [de], a
    call face_angle
    call small_move_set0
    jp func_275f            ; animation tick
    .assert $ == $49F4

; Held by another record until it lets go; E addresses state.
func_0c_49f4:
    inc e
    ld a, [de]
    rst $00
    .dw step_sub_state, func_0c_4a00, func_0c_4a00, land_state8
    .assert $ <= $4A00

    .org $4A00
func_0c_4a00:
    ret

; A blocked step ends the walk too; the stop begins with a tick.
func_0c_4a01:
    call count_down
    jr z, .stop
    call walk_move
    jr nz, .tick
.stop:
    call step_state         ; 9
    ld l, hittable_object + obj_counter
    ld [hl], 8
.tick:
    jp func_275f
    .assert $ == $4A15

; A stop stands still, without ticking.
wanderer_stand:
    call count_down
    ret nz
    call angle_random_straight
    call func_0c_4a79
    jr wanderer_fire
    .assert $ == $4A21

; Id 0x21.
func_0c_4a21:
    call pulled_or_hazard_check
    jr z, .run
    sub 3
    ret c                   ; frozen
    jp z, func_27ce         ; the defeat path
    dec a
    ret z                   ; hit
    jp knockback_then_check_animated
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw func_0c_4a49, func_0c_4a00, func_0c_4a00, func_0c_49f4
    .dw func_0c_4a00, func_0c_4a00, func_0c_4a00, func_0c_4a00
    .dw func_0c_4a01, func_0c_4a57
    .assert $ == $4A49

func_0c_4a49:
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $14
    call angle_random_straight
    call func_0c_4a79
    jp func_1e03            ; draw_flags 0xC2
    .assert $ == $4A57

; Id 0x21's stop: its new way, then the walk and the firing check below.
func_0c_4a57:
    call count_down
    ret nz
    call func_0c_4a8b
    call func_0c_4a79
    .assert $ == $4A61

; Every second stop: a shot when the way is the one to the character.
wanderer_fire:
    ld h, d
    ld l, hittable_object + obj_local_30
    inc [hl]
    bit 0, [hl]
    ret z
    call func_1e52
    add a, 4
    and $18
    ld h, d
    ld l, hittable_object + obj_angle
    cp [hl]
    ret nz
    ld b, $1A
    jp new_linked_secondary
    .assert $ == $4A79

; A walk of 0x30-0x6F frames along angle.
func_0c_4a79:
    call func_042f
    and $3F
    add a, $30
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 8
    jp face_angle
    .assert $ == $4A8B

; One stop in four turns to the character, the others at random.
func_0c_4a8b:
    call func_042f
    and 3
    jp z, angle_toward_straight
    jp angle_random_straight
    .assert $ == $4A96

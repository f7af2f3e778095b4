; Id 0x4E: walks against the d-pad while it is held and faces against the
; controlled character.
    .include "shared_names.inc"
    .bank $0D

    .org $6104
func_0d_6104:
    call hazard_check_animated
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_then_check_animated
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6118
    .dw func_0d_612a, func_0d_6148, func_0d_6148, func_0d_613c
    .dw func_0d_6148, launched_state, func_0d_6148, func_0d_6148
    .dw func_0d_6149
    .assert $ == $612A

func_0d_612a:
    ld a, [first_character_record + obj_direction]
    add a, 2
    and 3
    ld e, hittable_object + obj_local_30
    ld [de], a
    call func_2772
    ld a, $28
    jp start_visible
    .assert $ == $613C

; Lifted and dropped: whoever lifted it moves it until it lands.
func_0d_613c:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $613F
    .dw step_sub_state, func_0d_6147, func_0d_6147, land_state8
    .assert $ == $6147
func_0d_6147:
    ret
func_0d_6148:
    ret

; No d-pad, no step and no animation.
func_0d_6149:
    ld a, [player_input_angle]
    inc a
    ret z
    add a, $0F
    and $1F
    ld e, hittable_object + obj_angle
    ld [de], a
    call walk_move
    ld a, [first_character_record + obj_direction]
    add a, 2
    and 3
    ld h, d
    ld l, hittable_object + obj_local_30
    cp [hl]
    jr z, .tick
    ld [hl], a
    call func_2772
.tick:
    jp func_275f
    .assert $ == $616C

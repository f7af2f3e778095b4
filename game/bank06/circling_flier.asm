; The second character as a flier circling counter-clockwise above the
; ground, facing the way it moves (id 0x12). Variant 1 flies higher on a
; flatter loop as the controlled record and, on the scene's cue, drops down
; and bounces to rest.
    .include "shared_names.inc"
    .bank 6

    .org $6CF4
; Its state dispatch has no translation.
func_06_6cf4:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_6cfd, func_06_6d24
    .assert $ <= $6CFD

    .org $6CFD
; State 0: speed 0x32, facing animations from 4, 16 pixels up (variant 0)
; or 48 as the controlled record (1); the first turn from angle 0x18.
func_06_6cfd:
    call func_06_6a07
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $32
    ld l, player_object + obj_local_36
    ld [hl], 4
    ld l, player_object + obj_sub_id
    ld a, [hl]
    and a
    ld a, $F0
    jr z, .height
    ld a, d
    ld [controlled_object_page], a
    ld a, $D0
.height:
    ld l, player_object + obj_z
    ld [hl], a
    ld l, player_object + obj_angle
    ld [hl], $18
    ld l, player_object + obj_sub_id
    ld a, [hl]
    jp func_06_6d78
    .assert $ == $6D24

; State 1 by variant.
func_06_6d24:
    ld e, player_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_06_6d52, func_06_6d2c
    .assert $ == $6D2C
func_06_6d2c:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_6d36, func_06_6d62, func_06_6d77
    .assert $ == $6D36
; Variant 1 circles until the scene's cue, then drops down and a little to
; the right.
func_06_6d36:
    ld a, [room_vars]
    and a
    jr z, func_06_6d52
    ld a, 1
    ld [de], a              ; sub_state
    ld bc, $FF00
    call func_2358          ; speed_z; H = D
    ld l, player_object + obj_angle
    ld [hl], $0E
    ld l, player_object + obj_speed
    .inside $6D4C
    ld [hl], $14
    .assert $ == $6D4D
    ld a, $1B
    jp func_2a51
    .assert $ == $6D52

; The circling frame: a turn step when the count runs out, then on.
func_06_6d52:
    ld h, d
    ld l, player_object + obj_counter
    dec [hl]
    ld a, [second_character_record + obj_sub_id]
    call z, func_06_6d78
    call func_1fdb
    jp func_2a36
    .assert $ <= $6D62

    .org $6D62
; The drop: bouncing until a bounce would be too slow, then at rest with
; the animation's next entry.
func_06_6d62:
    call func_1fdb
    ld c, $20
    call func_232b
    jr nc, .tick
    ld h, d
    ld l, player_object + obj_sub_state
    inc [hl]
    ld l, player_object + obj_anim_counter
    .inside $6D71
    ld [hl], 1
.tick:
    jp func_2a36
    .assert $ == $6D77
func_06_6d77:
    ret
    .assert $ == $6D78

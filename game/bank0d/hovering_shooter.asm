; Id 0x3C. Hovers between 2 and 6 pixels up, walks cardinal legs, changes
; phase (and palette) through an animation, pauses and spits one shot at
; the character, then walks again; flees when the character comes near,
; and is pushed by the pull item, toward or away by its phase. Two unused
; handler-shaped routines follow it.
    .include "shared_names.inc"
    .bank $0D

    .org $6BBD
func_0d_6bbd:
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_step
    ret
.run:
    call func_0d_6ccd
    call func_0d_6ce6
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6BD4
    .dw func_0d_6bf2, func_0d_6bfc, func_0d_6bfc, func_0d_6bfc
    .dw func_0d_6bfc, func_0d_6bfc, func_0d_6bfc, func_0d_6bfc
    .dw func_0d_6bfd, func_0d_6c0e, func_0d_6c28, func_0d_6c36
    .dw func_0d_6c47, func_0d_6c60, func_0d_6c6e
    .assert $ == $6BF2
func_0d_6bf2:
    call func_0d_6d06
    ld a, $14
    call start_visible
    jr hover_shooter_first_phase
    .assert $ == $6BFC
func_0d_6bfc:
    ret

; A leg of the first phase; the flee check may end the frame first.
func_0d_6bfd:
    call func_0d_6d18
    call count_down
    jp nz, large_move_set0
    dec l
    dec l
    inc [hl]                ; state 9
    ld a, 1
    jp func_2772
    .assert $ == $6C0E

; Into the second phase: anim_param 1 turns it, 2 or more ends it.
func_0d_6c0e:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    and a
    ret z
    dec a
    jr nz, hover_shooter_second_done
    ld a, 2
    jr hover_shooter_phase
; The first frame's phase, H = D.
hover_shooter_first_phase:
    xor a
    jr hover_shooter_phase
hover_shooter_second_done:
    ld a, 5
hover_shooter_pause:
    jp func_0d_6ca9
    .assert $ <= $6C28

    .org $6C28
func_0d_6c28:
    call func_0d_6cb7
    ret nz
    dec l
    dec l
    inc [hl]                ; state 11
    call func_0d_6d06
    ld a, 3
    jr func_0d_6c36.animation
    .assert $ == $6C36

; A leg of the second phase.
func_0d_6c36:
    call func_0d_6d18
    call count_down
    jp nz, large_move_set0
    dec l
    dec l
    inc [hl]                ; state 12
    ld a, 4
.animation:
    jp func_2772
    .assert $ == $6C47

; Back to the first phase.
func_0d_6c47:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    and a
    ret z
    dec a
    jr nz, hover_shooter_first_done
; A = the phase, 0 or 2; its palette is 1 or 2. H = D.
hover_shooter_phase:
    ld l, hittable_object + obj_param
    ld [hl], a
    rrca
    inc a
    jp hover_shooter_palette
hover_shooter_first_done:
    ld a, 2
    jr hover_shooter_pause
    .assert $ <= $6C60

    .org $6C60
func_0d_6c60:
    call func_0d_6cb7
    ret nz
    dec l
    dec l
    ld [hl], 8
    call func_0d_6d06
    xor a
    jr func_0d_6c36.animation
    .assert $ == $6C6E

; The flight: when it runs out, back to the leg of the phase with the
; frames the leg had left; blocked, a quarter turn toward the away side,
; or a reversal when that is walled too.
func_0d_6c6e:
    call count_down2
    jr nz, .fly
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_param
    ld a, [hl]
    and a
    ld l, hittable_object + obj_state
    ld [hl], 8
    ret z
    ld [hl], 11
    ret
.fly:
    call large_move_set0
    ret nz
    call func_1e52
    xor $10
    ld h, d
    ld l, hittable_object + obj_angle
    sub [hl]
    and $1F
    cp $10
    ld a, 8
    jr c, .turn
    ld a, -8
.turn:
    add a, [hl]
    and $18
    ld [hl], a
    xor a
    call probe_large
    ret z
    ld a, [de]
    xor $10
    ld [de], a
    ret
    .assert $ <= $6CA9

    .org $6CA9
; A = the animation: the next state, a pause of 30 frames, a new angle.
func_0d_6ca9:
    call step_state
    inc l
    inc l
    ld [hl], $1E
    call func_2772
    jp angle_random_straight
    .assert $ <= $6CB7

    .org $6CB7
; Z when the pause is over; the shot at its middle frame.
func_0d_6cb7:
    call count_down
    ret z
    ld a, [hl]
    cp $0F
    ret nz
    call func_3ea7
    ret nz
    ld [hl], $31
    ld bc, $0400
    call func_2215
    or h                    ; NZ: a secondary page is never 0
    ret
    .assert $ == $6CCD

func_0d_6ccd:
    ld a, [frame_tick]
    rrca
    rrca
    rrca
    and 7
    ld hl, hover_shooter_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
    .assert $ == $6CDE
hover_shooter_heights:
    .db $FE, $FD, $FC, $FB, $FA, $FB, $FC, $FD
    .assert $ == $6CE6

func_0d_6ce6:
    ld a, [pull_item_state]
    and a
    ret z
    call func_0d_6cf3
    ld b, $46
    jp probe_move_angle
    .assert $ == $6CF3

; Toward the player when bit 1 of pull_item_state + param is set.
func_0d_6cf3:
    call func_1e52
    ld c, a
    ld a, [pull_item_state]
    ld h, d
    ld l, hittable_object + obj_param
    add a, [hl]
    bit 1, a
    ret nz
    ld a, c
    xor $10
    ld c, a
    ret
    .assert $ == $6D06

func_0d_6d06:
    call func_042f
    and 3
    ld hl, hover_shooter_legs
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $6D14
hover_shooter_legs:
    .db $3C, $78, $78, $B4
    .assert $ == $6D18

; Near the character: the caller's frame is dropped for a flight away.
func_0d_6d18:
    ld c, $30
    call func_1f60
    ret nc
    pop hl
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0E
    ld l, hittable_object + obj_counter2
    ld [hl], $2D
    ld l, hittable_object + obj_speed
    ld [hl], $3C
    call func_1e52
    sub $0C
    and $18
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ <= $6D38

; Named by no handler row, jump or call.
    .org $6D38
func_0d_6d38:
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_step_set2
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6D49
    .dw func_0d_6d5b, func_0d_6d5e, func_0d_6d5e, func_0d_6d5e
    .dw func_0d_6d5e, func_0d_6d5e, func_0d_6d5e, func_0d_6d5e
    .dw func_0d_6d5f
    .assert $ == $6D5B
; A is this entry's low byte: the speed.
func_0d_6d5b:
    jp start_visible
func_0d_6d5e:
    ret
func_0d_6d5f:
    jp func_275f
    .assert $ == $6D62

; Named by no handler row, jump or call either.
func_0d_6d62:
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
    .assert $ == $6D76
    .dw func_0d_6d86, func_0d_6d89, func_0d_6d89, func_0d_6d89
    .dw func_0d_6d89, func_0d_6d89, func_0d_6d89, func_0d_6d89
    .assert $ == $6D86
func_0d_6d86:
    jp func_2e28
func_0d_6d89:
    ret
    .assert $ == $6D8A

; The palette did not fit its room: it lies in the free room at the end of
; the bank. A = the palette, H = D.
    .org $7F6A
hover_shooter_palette:
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $7F70

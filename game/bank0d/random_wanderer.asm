; Id 0x37: a wanderer that walks a quarter pixel a frame, turns at random
; now and then and bounces off walls. It lives only in area variant 0 and
; never looks at its status: nothing can hit it.
    .include "shared_names.inc"
    .bank $0D

    .org $4FF8
func_0d_4ff8:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4FFC
.states:
    .dw .first, .wander
    .assert $ == $5000
.first:
    ld a, [area_variant]
    and a
    jp nz, func_2e28        ; gone in the other variants
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    call angle_random
    jp func_1e1e            ; draw_flags 0x81
    .assert $ == $5014

; One draw a frame whether or not it turns; the bounce steers the next move.
.wander:
    ld bc, $1F1F
    call random_masked      ; A = 0
    or b
    jr nz, .move
    ld e, hittable_object + obj_angle
    ld a, c
    ld [de], a
.move:
    call func_1fdb
    call bounce_set2
    jp func_275f
    .assert $ == $502A

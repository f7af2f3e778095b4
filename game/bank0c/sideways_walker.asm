; Id 0x1A: a four-way walker, quick sideways (a pixel a frame) and slow up
; and down (a quarter); while a lure is out it walks toward the lure.
    .include "shared_names.inc"
    .bank $0C

    .org $5734
func_0c_5734:
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    dec a
    ret z                   ; hit
    jp knockback_step       ; no hazard check after it
.run:
    call aim_freeze_override
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5748
    .dw walker_start, walker_idle, walker_idle, walker_held
    .dw walker_lure, launched_state, walker_idle, walker_idle
    .dw walker_draw, walker_walk
    .assert $ == $575C

walker_start:
    ld h, d
    ld l, hittable_object + obj_local_3f
    set 4, [hl]             ; follows a lure
    jp start_visible        ; speed is replaced before the first move
    .assert $ == $5764

; Toward the lure, re-aimed once in 16 frames and kept straight.
walker_lure:
    ld a, [aim_freeze]
    and a
    jp z, walker_walk.end
    call reaim
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    ld [de], a
    and $08
    ld a, $0A
    jr z, .slow
    ld a, $28
.slow:
    ld e, hittable_object + obj_speed
    ld [de], a
    call small_move_set0
    jr walker_walk.tick
    .assert $ <= $578A

    .org $578A
walker_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, walker_idle, walker_idle, land_state8
    .assert $ == $5796
walker_idle:
    ret

; A new walk: a random straight angle and 48-96 frames; sideways is quick.
walker_draw:
    call step_state
    ld bc, $1830
    call random_masked
    ld a, c
    add a, $30
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, b
    ld e, hittable_object + obj_angle
    ld [de], a
    and $08
    ld a, $0A
    jr z, .slow
    ld a, $28
.slow:
    ld e, hittable_object + obj_speed
    ld [de], a
    jr walker_walk.tick
    .assert $ == $57B7

walker_walk:
    call count_down
    jr z, .end
    call walk_move
    jr nz, .tick
.end:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
.tick:
    jp func_275f
    .assert $ == $57C9

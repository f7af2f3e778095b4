; The straight shot (id 0x41) of a boss: it leaves the boss in the boss's
; facing (up, right, down or left) from a fixed muzzle in front of it,
; flies straight at 3 pixels a frame and ends when it is off screen. Hits
; and health do not end it. The boss only ever gives the angles 0, 8, 16
; and 24.
    .include "shared_names.inc"

    .bank $10

    .org $70AA
func_10_70aa:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr z, facing_shot_setup
    .assert $ == $70B0
; The set-up run makes no screen test: a shot that starts off screen goes
; in its first flight run.
facing_shot_fly:
    call func_1fdb
    call func_2142
    jp nc, func_3eba
    jp func_28bf
    .assert $ == $70BC

; DE = the state. The muzzle offset goes to y for up and down, to x for
; right and left; flying up it is drawn above the boss's priority.
facing_shot_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $78
    ld l, secondary_object + obj_y
    inc [hl]
    inc [hl]
    inc [hl]
    inc [hl]
    ld l, secondary_object + obj_angle
    ld a, [hl]
    swap a
    rlca
    ld c, a
    ld hl, muzzle_offset_table
    rst $10
    ld b, [hl]
    ld e, secondary_object + obj_y
    bit 0, c
    jr z, .add
    ld e, secondary_object + obj_x
.add:
    ld a, [de]
    add a, b
    ld [de], a
    ld a, $72
    call func_0c74
    ld a, c
    call func_28cf
    ld e, secondary_object + obj_angle
    ld a, [de]
    and a
    jp z, func_1e27
    jp func_1e1e
    .assert $ <= $70F3

; By direction: added to y (up), x (right), y (down), x (left).
    .org $70F3
muzzle_offset_table:
    .db $EE, $12, $10, $EE

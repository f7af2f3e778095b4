; Two projectiles of bank 0x0F bosses. The hanging shot (id 0x49) hangs
; where it was made for 60 frames, then flies at 2.75 pixels a frame toward
; where the player was at that moment, until the cell ahead holds 0xFF;
; hits do nothing to it. The homing drop (id 0x4A) homes on (0x9A, the x
; its maker left in local_31) at 2.25 pixels a frame until its y is 0x88,
; then goes straight on and ends at y 0xB8; any hit or health 0 ends it.
    .include "shared_names.inc"

    .bank $10

; The status is not looked at.
    .org $7938
hanging_shot:
    ld e, secondary_object + obj_state
    ld a, [de]
    .assert $ == $793B
    rst $00
    .dw hanging_shot_start, hanging_shot_wait, hanging_shot_fly

hanging_shot_start:
    ld h, d
    ld l, e
    ld [hl], 1
    ld l, secondary_object + obj_speed
    ld [hl], $6E
    ld l, secondary_object + obj_counter
    ld [hl], $3C
    .assert $ == $794E
    jp func_1e1e

; DE = page:state. The way is taken once, when the wait ends.
    .org $7951
hanging_shot_wait:
    call func_10_40a7
    jr nz, hanging_shot_fly.animate
    inc a
    ld [de], a
    ld a, $D3
    call func_0c74
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
; The probe lies 5 pixels ahead up or left, 4 down or right.
hanging_shot_fly:
    call func_10_407e
    jp z, func_3eba
    call func_1fdb
    .assert $ == $796C
.animate:
    jp func_28bf

; A = the status, with the flags of OR A.
    .org $796F
homing_drop:
    jp nz, func_3eba
    ld e, secondary_object + obj_state
    ld a, [de]
    .assert $ == $7975
    rst $00
    .dw homing_drop_start, homing_drop_homing, homing_drop_straight

homing_drop_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $5A
    ld l, secondary_object + obj_radius_y
    ld a, 4
    ld [hl+], a
    ld [hl], a
    .assert $ == $7989
    jp func_1e1e

    .org $798C
homing_drop_homing:
    call homing_drop_aim
    ld e, secondary_object + obj_y
    ld a, [de]
    cp $88
    jr c, .animate
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
.animate:
    jp func_28bf

; Gone in the run it reaches y 0xB8, without that run's animation step.
homing_drop_straight:
    call func_1fdb
    ld e, secondary_object + obj_y
    ld a, [de]
    cp $B8
    jp nc, func_3eba
    .assert $ == $79A8
    jp func_28bf

; A fresh aim every run while homing.
homing_drop_aim:
    ld e, secondary_object + obj_local_31
    ld a, [de]
    ld c, a
    ld b, $9A
    call func_1e62
    ld e, secondary_object + obj_angle
    ld [de], a
    .assert $ == $79B7
    jp func_1fdb

; Id 0x77: two picture sprites of a scripted screen, pinned to next
; frame's scroll (sub_id 0) or window (the others); hidden while the
; screen sets bit 7 of its count.
    .include "shared_names.inc"
    .bank $09

    .org $7498
func_09_7498:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $749C
    .dw .start, .running
    .assert $ == $74A0
; Its animation is never ticked: the first frame stays.
.start:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    call func_25cb
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_1e27
    jp func_1e30
.running:
    ld a, [room_vars + $13]
    rlca
    jp c, func_1e39
    call func_1e42
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .window
    ld a, [display_regs_next + 1]
    ld b, a
    ld a, $7D
    sub b
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [display_regs_next + 2]
    ld b, a
    ld a, $54
    sub b
    ld e, scripted_object + obj_x
    ld [de], a
    ret
.window:
    ld a, [display_regs_next + 3]
    add $E9
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [display_regs_next + 4]
    add $19
    ld e, scripted_object + obj_x
    ld [de], a
    ret
    .assert $ <= $74F2

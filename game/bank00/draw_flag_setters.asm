; How the current record (D:active_object_class) is drawn: whole
; draw_flags values (bit 7 visible, bit 6 ground effects, bits 1-0 the draw
; priority), hiding and showing, and the picked-up mark of enabled. Jump
; tables of the behaviours also name the value setters as whole handlers.
; The value setters return A = the value, E = class + 0x1A and the flags of
; that addition; BC, HL kept.
    .include "shared_names.inc"
    .bank 0
    .org $1DF1

; draw_flags = 0xC0: visible, ground effects, priority 0.
    .assert $ == $1DF1
func_1df1:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $C0
    ld [de], a
    ret

; draw_flags = 0xC1: visible, ground effects, priority 1.
    .assert $ == $1DFA
func_1dfa:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $C1
    ld [de], a
    ret

; draw_flags = 0xC2: visible, ground effects, priority 2.
    .assert $ == $1E03
func_1e03:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $C2
    ld [de], a
    ret

; draw_flags = 0xC3: visible, ground effects, priority 3.
    .assert $ == $1E0C
func_1e0c:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $C3
    ld [de], a
    ret

; draw_flags = 0x80: visible, priority 0.
    .assert $ == $1E15
func_1e15:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $80
    ld [de], a
    ret

; draw_flags = 0x81: visible, priority 1.
    .assert $ == $1E1E
func_1e1e:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $81
    ld [de], a
    ret

; draw_flags = 0x82: visible, priority 2.
    .assert $ == $1E27
func_1e27:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $82
    ld [de], a
    ret

; draw_flags = 0x83: visible, priority 3.
    .assert $ == $1E30
func_1e30:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, $83
    ld [de], a
    ret

; Hide the current record, its other flags kept: HL = draw_flags, A =
; class + 0x1A. BC, DE kept.
    .assert $ == $1E39
func_1e39:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld l, a
    ld h, d
    res 7, [hl]
    ret

; Show it again.
    .assert $ == $1E42
func_1e42:
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld l, a
    ld h, d
    set 7, [hl]
    ret

; Set bit 1 of enabled, the picked-up mark: HL = enabled, A = class; BC,
; DE and the flags kept.
    .assert $ == $1E4B
func_1e4b:
    ldh a, [active_object_class]
    ld l, a
    ld h, d
    set 1, [hl]
    ret
    .assert $ == $1E52, "the draw flags run into the angles"

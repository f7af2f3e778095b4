; The marker on the ground under a linked record while that record is in
; the air: it flickers, and its picture shrinks as the record rises.
    .include "shared_names.inc"

    .bank $10

; Id 0x07: follows the record related_object names, param pixels lower;
; gone once that record's id changes.
    .org $469A
func_10_469a:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    call z, func_10_46f2
    ld a, obj_id
    call func_211e
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jp nz, func_3eba
    ld e, secondary_object + obj_param
    ld a, [de]
    ld b, a
    ld c, 0
    call func_2232
    ld c, a
    xor a
    ld [de], a
    or c
    jp z, func_1e39
    ld e, secondary_object + obj_draw_flags
    ld a, [de]
    xor $80
    ld [de], a
    ; The column by the height, as an unsigned byte: a positive z (below
    ; the ground) counts as far up.
    ld a, c
    ld b, 0
    cp $E0
    jr nc, .picture
    inc b
    cp $C0
    jr nc, .picture
    inc b
    cp $A0
    jr nc, .picture
    inc b
.picture:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    add a, a
    add a, a
    add a, b
    ld hl, marker_pictures
    rst $10
    ld a, [hl]
    jp func_28cf
    .assert $ <= $46E6

; Animation numbers by sub_id, then by height: up to 32, 64, 96 pixels up,
; higher.
    .org $46E6
marker_pictures:
    .db 1, 1, 0, 0
    .db 2, 1, 1, 0
    .db 3, 2, 1, 0
    .assert $ == $46F2

; First run (A = 0, DE = the state field): remembers the linked record's id.
func_10_46f2:
    inc a
    ld [de], a
    ld a, obj_id
    call func_211e
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    jp func_1e30
    .assert $ == $4700

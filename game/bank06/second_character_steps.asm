; The second character's scene-only behaviours: their dispatch by id, and
; the steps they share: the set-up of their first frame, and the turn,
; facing and circling steps of the two fliers with their table of turn
; rates.
    .include "shared_names.inc"
    .bank 6

    .org $69C9
; The behaviour of D101's id, whatever page is being run.
func_06_69c9:
    ld hl, object_records + $100 + obj_id
    ld a, [hl]
    sub $0F
    rst $00
    .dw func_06_69d8, func_06_6c0a, func_06_6b64, func_06_6cf4
    .assert $ == $69D8

    .org $6A07
; DE at the record's state: state 1, the graphics bytes of its id, visible
; with ground effects.
func_06_6a07:
    ld a, 1
    ld [de], a
    ld e, $05
    ld hl, $41B5            ; 05:41B5
    call func_008a
    jp func_1df1
    .assert $ == $6A15

    .org $6D78
; A = the row: one step counter-clockwise, the frames to the next step by
; the new angle, and the facing.
func_06_6d78:
    ld hl, circling_step_table
    rst $18                 ; HL += 2 x A
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_06_6da0
    ld b, a
    rst $10                 ; HL += A
    ld a, [hl]
    ld e, player_object + obj_counter
    ld [de], a
    ld a, b
    .assert $ == $6D89
; A = the angle: at 4, 12, 20 and 28 the record faces the way it turns to
; next, with animation local_36 + direction.
func_06_6d89:
    sub 4
    and 7
    ret nz
    ld e, player_object + obj_angle
    call func_26a3
    dec a
    and 3
    ld e, player_object + obj_direction
    ld [de], a
    ld h, d
    ld l, player_object + obj_local_36
    add [hl]
    jp func_2a51
    .assert $ == $6DA0

; angle one step counter-clockwise; A = it. BC and HL kept.
func_06_6da0:
    .inside $6DA1
    ld e, player_object + obj_angle
    ld a, [de]
    dec a
    and $1F
    ld [de], a
    ret
    .assert $ == $6DA8

; Two rows by angle 0-31: the frames until the next turn step.
circling_step_table:
    .dw .row_0, .row_1
.row_0:
    .db 6, 6, 6, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 6, 6
    .db 6, 6, 6, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 6, 6
.row_1:
    .db 2, 2, 2, 2, 4, 6, 8, 10, 13, 10, 8, 6, 4, 2, 2, 2
    .db 2, 2, 2, 2, 4, 6, 8, 10, 13, 10, 8, 6, 4, 2, 2, 2
    .assert $ == $6DEC

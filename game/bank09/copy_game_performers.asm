; Id 0x6A's performers and demonstration sign: nine figures on a ring of
; cells that talk until the first order, then carry out each order of the
; master and report it; and the sign shown while the moves are explained.
    .include "shared_names.inc"
    .bank $09

    .org $5F3D
func_09_5f3d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, performer_talk, performer_wait, performer_stand
    .dw performer_step, performer_pose, func_25b8
    .assert $ == $5F4F
; Placed with its ring cell in y and its number in x.
.start:
    call func_09_5c21
    ld e, scripted_object + obj_x
    ld a, [de]
    ld hl, copy_game_text_table
    rst $10
    ld a, [hl]
    ld h, d
    ld l, scripted_object + obj_local_32
    ld [hl+], a
    ld [hl], 1              ; text group
    ld l, scripted_object + obj_local_3b
    ld [hl], 1
    ld l, scripted_object + obj_y
    ld a, [hl]
    call func_2076
    ld hl, $665D
    jp func_24fe
    .assert $ <= $5F72

    .org $5F72
copy_game_text_table:
    .db $0B, $0C, $0D, $0E, $0F, $10, $11, $12, $13
    .assert $ == $5F7B
performer_talk:
    ld a, [copy_game_order_serial]
    and a
    jr z, .talk
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    jp func_25cb
.talk:
    call func_250c
    jp func_2646
    .assert $ <= $5F91

    .org $5F91
; A new order shows as a changed serial; it is carried out from the next
; frame on.
performer_wait:
    call func_09_60a4
    jr c, .out
    call func_25b8
    ld a, [copy_game_result]
    and a
    jr nz, .out
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    ld hl, copy_game_order_serial
    cp [hl]
    ret z
    ld a, [hl]
    ld [de], a
    ld a, [copy_game_order]
    ld e, scripted_object + obj_state
    ld [de], a
    cp 4
    call z, func_09_5fc3
    ld e, scripted_object + obj_local_38
    xor a
    ld [de], a
    ret
.out:
    ld e, scripted_object + obj_state
    ld a, 6
    ld [de], a
    ld a, 2
    jp func_25cb
    .assert $ <= $5FC3

    .org $5FC3
; The ring's next cell by the way the performers turn.
func_09_5fc3:
    call func_2054
    ld c, a
    ld hl, copy_game_ring_table
    ld b, 20
.row:
    ld a, [hl+]
    cp c
    jr z, .found
    inc hl
    dec b
    jr nz, .row
    ret
.found:
    ld a, [hl]
    ld b, a
    ld a, [copy_game_turn]
    bit 7, a
    ld a, b
    jr z, .low
    swap a
.low:
    and 3
    ld e, scripted_object + obj_direction
    ld [de], a
    ld b, a
    add a, a
    add a, a
    add a, a
    inc e
    ld [de], a
    ld a, b
    jp func_25cb
    .assert $ <= $5FF1

    .org $5FF1
; [cell][directions]: low nibble clockwise, high nibble the other way.
copy_game_ring_table:
    .db $11, $21,  $21, $20,  $31, $20,  $41, $20,  $51, $20
    .db $61, $10,  $62, $13,  $63, $13,  $64, $13,  $65, $13
    .db $66, $03,  $56, $02,  $46, $02,  $36, $02,  $26, $02
    .db $16, $32,  $15, $31,  $14, $31,  $13, $31,  $12, $31
    .assert $ == $6019

performer_stand:
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    call func_25cb
    jr performer_report
    .assert $ == $6023
; func_2099 ends the step with H = D.
performer_step:
    call func_09_603f
    ret c
    ld l, scripted_object + obj_state
    ld [hl], 2
    jr performer_report
    .assert $ <= $602D

    .org $602D
performer_pose:
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ld a, 4
    call func_25cb
; Never below 0.
performer_report:
    ld hl, copy_game_move_timer
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $603F

; One frame of a step: carry while it goes on.
func_09_603f:
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl+]
    inc l
    ld b, [hl]
    ld l, scripted_object + obj_local_39
    ld [hl+], a
    ld [hl], b
    ld a, [copy_game_speed]
    ld l, scripted_object + obj_speed
    ld [hl], a
    call func_1fdb
    call func_09_6058
    ld h, d
    jr func_09_6061.walked
    .assert $ == $6058

func_09_6058:
    ld e, scripted_object + obj_y
    call func_09_6061
    ld e, scripted_object + obj_x
    jr func_09_6061
    .assert $ == $6061

; The byte at DE into the ring box; a correction turns the record.
func_09_6061:
    ld a, [de]
    cp $18
    jr c, .low
    cp $69
    ret c
    ld a, $68
    jr .fix
.low:
    ld a, $18
.fix:
    ld [de], a
    ld hl, copy_game_turn
    ld e, scripted_object + obj_direction
    ld a, [de]
    add a, [hl]
    and 3
    ld [de], a
    ld b, a
    add a, a
    add a, a
    add a, a
    inc e
    ld [de], a
    ld a, b
    jp func_25cb
; The distance of the frame's move; a step ends at 0x10 or beyond.
.walked:
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_39
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    ld b, a
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_3a
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    add a, b
    ld l, scripted_object + obj_local_38
    add a, [hl]
    ld [hl], a
    cp $10
    ret c
    jp func_2099
    .assert $ <= $60A4

    .org $60A4
; Carry when touched.
func_09_60a4:
    call func_1c07
    ret nc
    ld a, 1
    ld [copy_game_touched], a
    ret
    .assert $ == $60AE

; The sign starts its animation afresh every frame: its first picture.
func_09_60ae:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, .shown
    inc a
    ld [de], a
    ld e, scripted_object + obj_enabled
    ld a, $81
    ld [de], a
    call func_15e9
.shown:
    ld a, [copy_game_demo_step]
    and a
    jp z, func_1e39
    ld b, a
    call func_1e15
    ld a, b
    inc a
    jp z, func_3ad9
    ld a, b
    ld c, a
    add a, a
    add a, c
    ld hl, copy_game_sign_table
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_x
    ld [de], a
    ld a, [hl]
    jp func_25cb
    .assert $ == $60E2
; [y][x][animation] by demonstration step; row 0 is never shown.
copy_game_sign_table:
    .db $30, $58, 7,  $30, $58, 7,  $30, $38, 8,  $30, $58, 9
    .assert $ == $60EE

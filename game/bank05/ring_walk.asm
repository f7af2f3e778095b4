; The controlled character's ring-walk mode (id 0x01): it stands on a
; ring of 20 room cells and steps one cell along it on Right or Left, or
; plays its action on A, until the room's controller ends the trials.
    .include "shared_names.inc"
    .bank 5

    .org $7CDA
func_05_7cda:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw ring_walk_setup, ring_walk_waiting, ring_walk_stepping, ring_walk_action
    .dw ring_walk_won, ring_walk_lost
    .assert $ == $7CEA

ring_walk_setup:
    call func_2b57              ; no item records in this mode
    call func_05_41b5
    ld h, d
    ld l, player_object + obj_enabled
    ld a, [hl]
    or 3
    ld [hl], a
    ld l, player_object + obj_state
    ld [hl], 1
    ld l, player_object + obj_direction
    ld [hl], 2
    ld l, player_object + obj_y
    ld [hl], $38
    ld l, player_object + obj_x
    ld [hl], $68                ; cell 0x36
    xor a
    call func_2a51
    jp func_1dfa
    .assert $ <= $7D0F

; Right, then Left, then A: the first pressed decides.
    .org $7D0F
ring_walk_waiting:
    call func_05_7e13
    ld a, [player_input_pressed]
    ld b, 0
    bit 4, a
    jr nz, .pressed
    inc b
    bit 5, a
    jr nz, .pressed
    inc b
    bit 0, a
    ret z
.pressed:
    ld a, [ring_walk_first_input]
    inc a
    jr nz, .kept
    call func_05_7d8f           ; the trial's first input
.kept:
    ld a, b
    cp 2
    jr z, .action
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 2
    ld l, player_object + obj_local_37
    ld [hl], 0
    push bc
    call func_2054              ; A = the cell
    pop bc
    ld hl, ring_walk_table
.find:
    cp [hl]                     ; no end: the cell is always on the ring
    jr z, .found
    inc hl
    inc hl
    jr .find
.found:
    inc hl
    ld a, [hl]
    dec b
    jr nz, .right
    swap a                      ; Left: the high nibble
.right:
    jp ring_walk_turn
.action:
    jp ring_walk_action_start
    .assert $ <= $7D57

    .org $7D57
; (cell, step directions): the high nibble for Left, the low for Right.
ring_walk_table:
    .db $11, $21, $21, $20, $31, $20, $41, $20, $51, $20
    .db $61, $10, $62, $13, $63, $13, $64, $13, $65, $13
    .db $66, $03, $56, $02, $46, $02, $36, $02, $26, $02
    .db $16, $32, $15, $31, $14, $31, $13, $31, $12, $31
    .assert $ == $7D7F

; The direction of the step in the low nibble of A.
ring_walk_turn:
    and $0F
    ld e, player_object + obj_direction
    ld [de], a
    add a, a
    add a, a
    add a, a
    inc e                       ; angle
    ld [de], a
    xor a
    jp func_2a51
    .assert $ <= $7D8F

    .org $7D8F
func_05_7d8f:
    ld a, b
    ld [ring_walk_first_input], a
    ret
    .assert $ <= $7D99

; One frame of a step: move, clamp, and end the step when nothing moved
; or 16 px have been covered, on the centre of the cell.
    .org $7D99
ring_walk_stepping:
    call func_05_7e13
    call func_2a36
    ld h, d
    ld l, player_object + obj_y
    ld a, [hl]
    ld l, player_object + obj_local_38
    ld [hl], a
    ld l, player_object + obj_x
    ld a, [hl]
    ld l, player_object + obj_local_39
    ld [hl], a
    ld a, [ring_walk_speed]
    ld l, player_object + obj_speed
    ld [hl], a
    call func_1fdb
    ld h, d
    ld l, player_object + obj_y
    ld a, [hl]
    call func_05_7dc2
    ld [hl], a
    jr ring_walk_moved
    .assert $ <= $7DC2

; A = A within 0x18-0x68.
    .org $7DC2
func_05_7dc2:
    cp $18
    jr nc, .high
    ld a, $18
    ret
.high:
    cp $69
    ret c
    ld a, $68
    ret

ring_walk_moved:
    ld l, player_object + obj_x
    ld a, [hl]
    call func_05_7dc2
    ld [hl], a
    ld l, player_object + obj_local_39
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    ld b, a
    ld l, player_object + obj_y
    ld a, [hl]
    ld l, player_object + obj_local_38
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    add a, b
    jr z, ring_walk_step_done   ; blocked: the step ends where it is
    ld l, player_object + obj_local_37
    add a, [hl]
    ld [hl], a
    cp $10
    ret c
    call func_2099
    jr ring_walk_step_done
    .assert $ <= $7DFE

    .org $7DFE
ring_walk_action:
    call func_05_7e13
    call func_2a36
    ld e, player_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
ring_walk_step_done:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 1
    ret
    .assert $ == $7E0F

ring_walk_won:
    jp func_2a36
ring_walk_lost:
    ret
    .assert $ == $7E13

; The controller's end: the rest of the state is skipped (its return
; address is dropped); 0xFF stops in state 5 with animation 2, any other
; value in state 4 with animation 1.
func_05_7e13:
    ld a, [ring_walk_end]
    and a
    ret z
    pop hl
    ld h, d
    ld l, player_object + obj_state
    inc a
    jr z, .lost
    ld [hl], 4
    ld a, 1
    jr .shown
.lost:
    ld [hl], 5
    ld a, 2
.shown:
    call func_2a51
    jp func_1e15

; The start of the action, in the free room after the mode's code.
ring_walk_action_start:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 3
    ld l, player_object + obj_direction
    ld [hl], 0
    ld a, 1
    jp func_2a51

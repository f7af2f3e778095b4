; The shot of the four-way walker (id 0x18): straight on at 2 pixels a
; frame; a player character's body deletes it, a wall or any other party
; makes it bounce off; off screen or on a border cell it goes.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A; E = the state field throughout.
    .org $5089
func_10_5089:
    ld e, secondary_object + obj_state
    ld a, [de]
    jr z, .step
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    cp $80
    jr z, shot_gone
    ld a, [de]
    cp 2
    jr nc, .step
    ; State 2 runs at once; it moves the state on itself.
    ld a, 2
.step:
    rst $00
    .dw shot_start, shot_flying, shot_wall, func_10_40cf
    .assert $ == $50A6

; State 0: no move in the first frame.
shot_start:
    ld a, 1
    ld [de], a
    ld e, secondary_object + obj_speed
    ld a, $50
    ld [de], a
    jp func_1e1e
    .assert $ <= $50B3

    .org $50B3
shot_flying:
    call func_2142
    jr nc, shot_gone
    call func_10_4072
    jr nc, .move
    jr z, shot_gone
    ; A wall: the move still happens in this frame.
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
.move:
    jp func_1fdb
shot_gone:
    jp func_3eba
    .assert $ == $50C9

shot_wall:
    ld a, 3
    ld [de], a
    xor a
    jp func_10_40af
    .assert $ == $50D0

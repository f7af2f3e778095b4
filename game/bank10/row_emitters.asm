; The row-watching emitter (id 0x24, sub_id 0 facing right, 1 left): never
; drawn, it fires along its row when the controlled character lines up on
; its side, with a chance of 80 in 256 at most once every 30 frames. Its
; shot (sub_id 2) cycles the palettes, passes walls for its first 15 moving
; frames and then ends at the first solid spot; only a type-0 touch is
; survived.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A.
    .org $6523
func_10_6523:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $80
    jp nz, func_3eba
.run:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld e, secondary_object + obj_state
    rst $00
    .dw row_emitter_watch, row_emitter_watch, row_emitter_shot
    .assert $ == $6539

; DE = the state. A failed draw or a full record list costs the 30 frames
; all the same; the wrong side or row keeps the count at 0, so the tests
; repeat every frame.
row_emitter_watch:
    ld a, [de]
    and a
    jr nz, .watch
    inc a
    ld [de], a
    ld e, secondary_object + obj_counter
    ld [de], a
    ret
.watch:
    call func_10_40a7
    ret nz
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and a
    ldh a, [player_x_copy]
    ld l, secondary_object + obj_x
    jr nz, .left
    cp [hl]
    ret c
    jr .row
.left:
    cp [hl]
    ret nc
.row:
    call row_emitter_row_test
    ret nc
    call func_042f
    cp $50
    ret nc
    call row_emitter_make_shot
    ret nz
    ld l, secondary_object + obj_angle
    ld [hl], 8
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jr z, row_emitter_aimed
    .assert $ == $656F
func_10_656f:
    ld [hl], $18
row_emitter_aimed:
    ret
    .assert $ == $6572

; The shot, DE = the state.
row_emitter_shot:
    ld a, [de]
    rst $00
    .dw row_shot_first, row_shot_free, row_shot_walls
    .assert $ == $657A

row_shot_first:
    ld a, 1
    ld [de], a
    jp row_shot_first_end
    .assert $ <= $6584

    .org $6584
row_shot_free:
    call func_10_40a7
    jr nz, row_shot_move
    ld e, secondary_object + obj_state
    ld a, 2
    ld [de], a
row_shot_walls:
    call func_10_4072
    jp c, func_3eba
row_shot_move:
    call func_1fdb
    ; The palette steps on every fourth frame; other attribute bits go.
    ld a, [frame_tick]
    and 3
    ret nz
    ld h, d
    ld l, secondary_object + obj_attributes
    ld a, [hl]
    inc a
    and 7
    ld [hl], a
    ret
    .assert $ == $65A6

; A shot at the emitter's place: Z and HL in it, or NZ when no record is
; free.
row_emitter_make_shot:
    call func_3ea7
    ret nz
    ld [hl], $24
    inc l
    ld [hl], 2
    call func_21fd          ; leaves HL at speed
    ld [hl], $3C
    xor a
    ret
    .assert $ <= $65B8

; Carry when the character's y is within 16 pixels of the emitter's; then
; the 30-frame rest begins.
    .org $65B8
row_emitter_row_test:
    ldh a, [player_y_copy]
    ld h, d
    ld l, secondary_object + obj_y
    sub [hl]
    add $10
    cp $21
    ret nc
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    ret
    .assert $ == $65C8

; The rest of the shot's first frame: into the collision pass and drawn.
    .org $7FE0
row_shot_first_end:
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], $10
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    jp func_1e1e
    .assert $ <= $7FEC

; A fixed box (id 0x2F) that shifts itself once by 2 pixels up and 3 right
; and then only takes part in collisions; nothing in the game makes one.
; The drifting particle (id 0x32) that a scripted emitter releases: slow
; drift along its angle, a turn check every 16 frames, a silent pop after
; 120-183 frames, or a pop with sound 0xAF when touched.
    .include "shared_names.inc"

    .bank $10

; The status is not looked at.
    .org $6867
func_10_6867:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    ret nz
    inc [hl]
    ld l, secondary_object + obj_y
    dec [hl]
    dec [hl]
    ld l, secondary_object + obj_x
    ld a, [hl]
    add a, 3
    ld [hl], a
    ret
    .assert $ <= $687B

; The particle. A = the status, with the flags of OR A. A touch while
; popping only goes on with the pop: the sound comes once.
    .org $687B
func_10_687b:
    jr z, .run
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, drift_pop_step
    .assert $ == $6883
    call func_10_68cc
    ld a, $AF
    jp func_0c74
.run:
    ld e, secondary_object + obj_state
    ld a, [de]
    .assert $ == $688E
    rst $00
    .dw drift_setup, drift_move

drift_setup:
    ld h, d
    ld l, e
    inc [hl]
    call func_042f
    and 3
    ld hl, drift_speed_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_speed
    ld [de], a
    call func_042f
    and $3F
    add a, $78
    ld e, secondary_object + obj_counter
    ld [de], a
    inc e
    ld a, $10
    ld [de], a
    call func_1e1e
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    jr func_10_68cc.anim
    .assert $ == $68B9

; 0.25, 0.375, 0.375 or 0.5 pixels a frame.
drift_speed_table:
    .db $0A, $0F, $0F, $14

; No wall test: it drifts through walls.
drift_move:
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, drift_pop_step
    call func_1fdb
    call func_10_40a7
    .assert $ == $68C9
    jp nz, drift_turn
; The pop: the count running out comes here without a sound.
func_10_68cc:
    ld e, secondary_object + obj_sub_state
    ld a, 1
    ld [de], a
    inc a
.anim:
    jp func_28cf

; HL = counter. The step is laid out as +1 for bit 0 of the random byte
; set and -1 for it clear, but is reached only with its two low bits
; clear: every turn is -1, and the angle is not kept to 0-31 (from 0 it
; becomes 0xFF, which stops the drift).
drift_turn:
    inc l
    dec [hl]
    ret nz
    ld [hl], $10
    call func_041a
    ld b, a
    and 3
    ret nz
    srl b
    sbc a, a
    cpl
    add a, a
    inc a
    ld l, secondary_object + obj_angle
    add a, [hl]
    ld [hl], a
    ret

; Deleted in the run the pop animation reaches its 0xFF entry.
drift_pop_step:
    call func_28bf
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
    jp func_3eba
    .assert $ <= $68F8

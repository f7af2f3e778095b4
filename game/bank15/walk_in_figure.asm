; The walk-in figure of a scene (id 0xDF): it waits, walks in from the right
; to column 0x68, glances to and fro, waits and walks off to the left. Its
; progress goes to the scene code of bank 0x03 through room_vars: 1-4 in
; CFD0 step by step, and CFDF = 1 once the walk off has lasted 60 frames.
; Sub_id 0 and the other sub_ids differ in priority, animations, leaving
; speed and one wait; both write the same progress.
    .include "shared_names.inc"
    .bank $15

    .org $6CEA
func_15_6cea:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .running

.set_up:
    ld h, d
    ld l, e
    inc [hl]
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld l, scripted_object + obj_angle
    ld [hl], $18                ; left
    ld l, scripted_object + obj_counter
    ld [hl], 60
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_1e03
    jp func_1df1

.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .wait, .walk_in, .stand, .glance, .before_leaving, .leaving, .walk_off

.wait:
    call func_2387
    ret nz
    ld l, scripted_object + obj_sub_state
    inc [hl]
; The stop is an equality test on the whole pixel: a figure that starts at
; 0x68 or left of it walks on round the screen.
.walk_in:
    call func_25b8
    call func_1fdb
    cp $68
    ret nz
    call func_23a0
    ld l, scripted_object + obj_counter
    ld [hl], 180
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret nz
    ld a, 5
    jp func_25cb

.stand:
    call func_2387
    ret nz
    ld a, 1
    ld [room_vars + $10], a
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ld l, scripted_object + obj_counter
    ld [hl], 4                  ; 0x0104 frames of glancing
    inc l
    ld [hl], 1
    jr .next_glance

; The second variant turns without animating its turns.
.glance:
    ld h, d
    ld l, scripted_object + obj_counter
    call func_0237
    jr z, .glanced
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    call z, func_25b8
    ld h, d
    ld l, scripted_object + obj_local_37
    dec [hl]
    ret nz
    ld l, scripted_object + obj_direction
    ld a, [hl]
    xor 1
    ld [hl], a
    ld c, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    add a, c
    call func_25cb
.next_glance:
    call func_042f
    and 3
    swap a
    add a, $20
    ld e, scripted_object + obj_local_37
    ld [de], a
    ret

.glanced:
    call func_23a0
    ld l, scripted_object + obj_counter
    ld [hl], 100
    ld a, 2
    ld [room_vars + $10], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld l, scripted_object + obj_speed
    ld a, 4
    ld b, $14
    jr z, .leaving_speed
    ld a, 2
    ld b, $3C
.leaving_speed:
    ld [hl], b
    jp func_25cb

.before_leaving:
    call func_2387
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, 160
    jr z, .wait_set
    ld a, 120
.wait_set:
    ld [hl], a
    ld a, 3
.progress:
    ld [room_vars + $10], a
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ret

.leaving:
    call func_2387
    ret nz
    ld [hl], 60
    ld a, 4
    jr .progress

; The counter wraps: the figure walks on, and CFDF is written again every
; 256 frames.
.walk_off:
    call func_25b8
    call func_1fdb
    call func_2387
    ret nz
    ld a, 1
    ld [room_vars + $1F], a
    ret
    .assert $ <= $6DDC

; Id 0x48: a spawner (sub_id 0) that is never drawn and makes three flyers
; of its own id, sub_id 1-3, 1, 61 and 111 frames after its set-up, and
; goes with the third. Each flyer starts at a point by sub_id + param,
; flies one looping path of 24 steps with a trail object every 11 frames,
; and goes when its x enters 0xF0-0xFF or the path ends.
    .include "shared_names.inc"
    .bank $08

    .org $6F59
func_08_6f59:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6F5D
    .dw object48_setup, object48_spawner, func_08_6f96, object48_flight

object48_setup:
    call func_239b
    ld l, scripted_object + obj_local_3a
    ld [hl], 1
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    call func_239b
    jp func_15e9
    .assert $ == $6F77

; A failed allocation leaves local_3a at 0: the next try 256 frames on.
object48_spawner:
    ld h, d
    ld l, scripted_object + obj_local_3a
    dec [hl]
    ret nz
    call func_3ac6
    ret nz
    ld [hl], $48
    ld e, scripted_object + obj_param
    ld a, [de]
    ld l, scripted_object + obj_param
    ld [hl-], a
    ld e, scripted_object + obj_counter
    ld a, [de]
    inc a
    ld [de], a
    ld [hl], a
    cp 3
    jp z, func_3ad9
    jp object48_delay
    .assert $ == $6F96

func_08_6f96:
    call func_239b
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl+]
    add a, [hl]
    ld hl, object48_starts - 2
    rst $18
    ld e, scripted_object + obj_y
    ld a, [hl+]
    ld [de], a
    inc e
    inc e
    ld a, [hl]
    ld [de], a
    call object48_trail_timer
    ld hl, object48_path
    call object48_load_step
    ld a, $83
    call func_0c74
    ld h, d
    ld l, scripted_object + obj_local_3c
    ld [hl], $70
    jp func_1e15
    .assert $ == $6FC0

; The second sound comes before the edge test, so a flyer that goes in that
; frame still plays it.
object48_flight:
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_local_3c
    ld a, [hl]
    and a
    jr z, .edge
    dec [hl]
    ld a, $83
    call z, func_0c74
.edge:
    ld e, scripted_object + obj_x
    ld a, [de]
    add a, $10
    jp c, func_3ad9
    ld h, d
    ld l, scripted_object + obj_local_3b
    dec [hl]
    call z, object48_trail
    call func_2387
    ret nz
    ld h, d
    ld l, scripted_object + obj_local_38
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl]
    inc a
    jp z, func_3ad9
    .assert $ == $6FEE
; HL = a step: angle, frames, speed; local_38 = the next one.
object48_load_step:
    ld a, [hl+]
    ld e, scripted_object + obj_angle
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_counter
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_speed
    ld [de], a
    ld e, scripted_object + obj_local_38
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $7002

object48_delay:
    ld e, scripted_object + obj_counter
    ld a, [de]
    ld hl, object48_delays
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_3a
    ld [de], a
    ret
    .assert $ == $700E

; Frames before the next flyer by the number made; only 60 and 50 are read.
object48_delays:
    .db $01, $3C, $32, $FF
    .assert $ == $7012

object48_trail_timer:
    ld e, scripted_object + obj_local_3b
    ld a, $0B
    ld [de], a
    ret

; The count restarts whether or not the trail object could be made.
object48_trail:
    ld bc, $8402
    call func_24b1
    jr object48_trail_timer
    .assert $ == $7020

; The start points by sub_id + param, rows 1-6: y, x.
object48_starts:
    .db $00, $A8, $D8, $C0, $08, $C8, $12, $CD, $EA, $E5, $1A, $ED
    .assert $ == $702C

; The path: angle, frames, speed; one clockwise loop of 157 frames.
object48_path:
    .db $12, 10, $78, $13, 9, $78, $14, 8, $6E, $15, 8, $6E
    .db $16, 8, $64, $17, 6, $50, $18, 4, $46, $1A, 4, $46
    .db $1C, 5, $3C, $1E, 5, $3C, $00, 6, $3C, $02, 6, $3C
    .db $04, 5, $32, $06, 4, $32, $08, 2, $32, $0A, 1, $32
    .db $0C, 2, $32, $0E, 4, $3C, $10, 4, $3C, $12, 6, $46
    .db $14, 6, $50, $15, 10, $50, $16, 12, $64, $17, 22, $78
    .db $FF
    .assert $ == $7075

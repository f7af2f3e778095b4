; Id 0x4E, the cast of one room's scene in twelve variants by sub_id, who
; work together only through room_vars 0xCFD0-0xCFD3: 0xCFD0 the scene's
; phase, 0xCFD1 the bits that make the figures flee, 0xCFD3 the marks of
; the figures talked to. Variant 11 makes the group, 0-4, 8 and 9 talk,
; shake and fly off, 5 turns into id 0x05, 6 leads the scene, 7 (made by
; the scene) drives it, 10 talks only after game flag 0x28.
    .include "shared_names.inc"
    .bank $08

    .org $7518
func_08_7518:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $751C
    .dw object4e_setup, object4e_running

object4e_setup:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 11
    jr nz, .others
; The group once per room: until bit 6 of its flag byte is set.
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld hl, $7E4E
    call func_3048
    ld hl, object_gfx_request
    ld [hl], $4E
    inc hl
    ld [hl], $06
    xor a
    ld hl, room_vars + $10
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld a, 3
    call func_0c89
    jp func_3ad9
.others:
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 5
    jr nz, .script
    ld a, 6
    call func_248d
    jr .draw
.script:
    ld hl, object4e_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 7
    jr nz, .draw
    call func_26ac
    jp func_1e15
; The first running frame comes at once, except for variant 7.
.draw:
    call func_1e30
    jr object4e_running
    .assert $ <= $757D

    .org $757D
object4e_running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $7581
    .dw object4e_figure, object4e_figure, object4e_figure, object4e_figure, object4e_figure
    .dw object4e_turning, object4e_leader, func_08_76b7, object4e_figure, object4e_figure
    .dw object4e_late_talker
    .assert $ == $7597

; Becomes an id-0x05 object when the scene starts, made or not.
object4e_turning:
    ld a, [room_vars + $10]
    and a
    jr nz, .turn
    call func_25b8
    jp func_2689
.turn:
    call func_24ad
    jp func_3ad9
    .assert $ == $75A9

object4e_figure:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $75AD
    .dw object4e_figure_0, object4e_figure_1, object4e_figure_2, object4e_figure_3

object4e_figure_0:
    ld a, [room_vars + $10]
    and a
    call nz, func_23a0
    .assert $ == $75BC
object4e_animated:
    call func_25b8
    .assert $ == $75BF
object4e_talking:
    call func_250c
    jp func_2689
    .assert $ == $75C5

; The flee mask is the byte at 0x00F8 + sub_id within page 0: one bit
; for 0-7, the first two code bytes of the home bank for 8 and 9.
object4e_figure_1:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, $F8
    ld l, a
    ld h, 0
    ld a, [room_vars + $11]
    and [hl]
    jr z, object4e_talking
    call func_23a0
    ld l, scripted_object + obj_counter
    ld [hl], $20
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_x_fraction
    ld [hl], a
    jr object4e_talking
    .assert $ <= $75EA

; The shake: counter is the script's wait counter too, so it falls by two
; on frames the script runs.
    .org $75EA
object4e_figure_2:
    call func_2387
    jr z, .fly
    call func_042f
    and $0F
    sub 8
    ld h, d
    ld l, scripted_object + obj_x_fraction
    add a, [hl]
    inc l
    ld [hl], a
    jp object4e_talking
.fly:
    call func_23a0
    jp object4e_flight
    .assert $ == $7605

object4e_figure_3:
    call func_1fdb
    call func_1fdb
    call func_2142
    ret c
    jp func_3ad9
    .assert $ == $7612

object4e_flight:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object4e_flights
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_angle
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_speed
    ld [de], a
    ret
    .assert $ == $7622

; Angle and speed of variants 0-4; rows 8 and 9 fall in the bytes of the
; leader's table below.
object4e_flights:
    .db $04, $78, $1D, $78, $1E, $78, $05, $78, $15, $78
    .assert $ == $762C

object4e_leader:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $7630
    .dw object4e_leader_0, object4e_leader_1, func_08_765e, object4e_leader_3
    .dw object4e_leader_4, object4e_leader_5, object4e_leader_6
    .assert $ == $763E

; All six marks: the second script.
object4e_leader_0:
    ld a, [room_vars + $13]
    cp $3F
    jp nz, object4e_figure_0
    call func_23a0
    ld hl, $612D
    call func_24fe
    .assert $ == $764F
object4e_leader_1:
    call object4e_figure_0
    ld a, [room_vars + $13]
    bit 6, a
    ret z
    call func_313b
    jp func_23a0
    .assert $ == $765E

; After the fade: the scene and the character's change to id 0x08, which
; this record leads.
func_08_765e:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, $80
    ld [room_vars + $13], a
    ld a, 6
    ld [cutscene_request], a
    ld a, $08
    call func_2a16
    ld l, obj_sub_id
    ld [hl], 1
    ld l, obj_related_object2 + 1
    ld [hl], d
    jp func_23a0
    .assert $ == $767C

object4e_leader_3:
    ld a, [room_vars + $10]
    and a
    ret nz
    call func_23a0
    jp object4e_talking
    .assert $ == $7687

object4e_leader_4:
    ld a, [room_vars + $10]
    cp 4
    ret nz
    call func_23a0
    ld a, $0D
    jp func_25cb
    .assert $ == $7695

object4e_leader_5:
    ld a, [room_vars + $10]
    cp 7
    ret nz
    call func_23a0
    ld l, scripted_object + obj_speed
    ld [hl], $0A
    ld l, scripted_object + obj_angle
    ld [hl], $08
    ret
    .assert $ == $76A7

object4e_leader_6:
    call func_1fdb
    ld a, [room_vars + $11]
    add a, a
    ret nc
    ld a, 8
    ld [room_vars + $10], a
    jp func_3ad9
    .assert $ == $76B7

func_08_76b7:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $76BB
    .dw object4e_driver_0, object4e_driver_1, object4e_driver_2

object4e_driver_0:
    call func_250c
    jr nc, object4e_driver_tail
    call func_23a0
    ld a, 4
    ld [room_vars + $10], a
    jr object4e_driver_tail
    .assert $ == $76D0

object4e_driver_1:
    call object4e_driver_tail
    ld a, [room_vars + $10]
    cp 6
    ret nz
    call func_23a0
    ld hl, $6146
    jp func_24fe
    .assert $ <= $76E3

    .org $76E3
object4e_driver_2:
    call func_250c
    jp c, func_3ad9
    .assert $ == $76E9
; Sound 0xD3 every 64 frames, frozen game or not.
object4e_driver_tail:
    call func_25b8
    ld a, [frame_tick]
    and $3F
    ret nz
    ld a, $D3
    jp func_0c74
    .assert $ == $76F7

object4e_late_talker:
    call func_23be
    jr nz, .run
    call func_23a0
    ld a, $28
    call func_30c7
    jp z, func_3ad9
.run:
    jp object4e_animated
    .assert $ == $770A

; The script of each variant, bank 0x0B.
object4e_scripts:
    .dw $60C7, $60D4, $60E8, $60F5, $6102, $611B, $611B, $6142, $611B, $611B, $614A
    .assert $ == $7720

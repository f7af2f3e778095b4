; Objects of single scenes: id 0xBF blinks into view and obeys the cue
; bits of room_vars 0xCFC0; id 0xC1 rests, then streaks off down and to
; the left with a trail until its animation ends; id 0xC3 places a scene's
; cast and then plays the scene's script from RAM.
    .include "shared_names.inc"
    .bank $0A

; ---------------------------------------------------------------------------
; Id 0xBF: the blink-in figure
; ---------------------------------------------------------------------------
    .org $7907
func_0a_7907:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call $15E9              ; func_15e9
    call $239B              ; func_239b: state 1, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    jp $1E15                ; func_1e15: draw_flags 0x80
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .blinking, .standing, .changed
.blinking:
    call $2387              ; func_2387
    jr z, .shown
    ld a, [frame_tick]
    rrca
    jp c, $1E42             ; func_1e42: shown on odd frames
    jp $1E39                ; func_1e39
.shown:
    call $23A0              ; func_23a0: sub_state 1
    jp $1E42                ; func_1e42
; Sub_id 0 changes its picture on bit 0; the others go on bit 7.
.standing:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, [room_vars]
    jr nz, .other
    rrca
    ret nc
    call $23A0              ; func_23a0: sub_state 2
    ld a, 2
    jp $25CB                ; func_25cb
.other:
    rlca
    ret nc
    jp $3AD9                ; func_3ad9
.changed:
    ld a, [room_vars]
    bit 1, a
    ret z
    jp $3AD9                ; func_3ad9
    .assert $ <= $7962

; ---------------------------------------------------------------------------
; Id 0xC1: the streaking object
; ---------------------------------------------------------------------------
    .org $7962
func_0a_7962:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call $239B              ; func_239b: state 1
    call $15E9              ; func_15e9
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $86            ; counter and counter2: 390 frames of rest
    inc l
    ld [hl], $01
    ld l, scripted_object + obj_local_36
    ld [hl], 6
    ld l, scripted_object + obj_angle
    ld [hl], $15            ; down and to the left
    ld l, scripted_object + obj_speed
    ld [hl], $78
    jp $1E27                ; func_1e27: draw_flags 0x82
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .resting, .flying, .animating
.resting:
    ld h, d
    ld l, scripted_object + obj_counter
    call $0237              ; func_0237
    ret nz
    ld [hl], $28            ; 40 frames of flight
    jp $23A0                ; func_23a0: sub_state 1
.flying:
    call func_0a_79bc
    ret nz
    ld l, scripted_object + obj_anim_counter
    ld [hl], 1              ; the next tick takes the next entry
    jp $23A0                ; func_23a0: sub_state 2
.animating:
    call $25B8              ; func_25b8
    call func_0a_79d1
    call $1FDB              ; func_1fdb
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    inc a
    ret nz
    jp $3AD9                ; func_3ad9: at the animation's end marker
    .assert $ <= $79BC

    .org $79BC
; A flying frame: Z at the last one.
func_0a_79bc:
    call func_0a_79d1
    call $1FDB              ; func_1fdb
    jp $2387                ; func_2387
    .assert $ <= $79D1

    .org $79D1
; Every 6th frame an effect of id 0x84 where the record is.
func_0a_79d1:
    ld h, d
    ld l, scripted_object + obj_local_36
    dec [hl]
    ret nz
    ld [hl], 6
    ld bc, $8405
    jp $24B1                ; func_24b1
    .assert $ == $79DE

; ---------------------------------------------------------------------------
; Id 0xC3: the scene starter
; ---------------------------------------------------------------------------
    .org $79FB
func_0a_79fb:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .waiting, $250C     ; func_250c is the whole of state 1
; Only with game flag 0x22 set and 0x23 clear.
.waiting:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .start
    ld a, $22
    call $30C7              ; func_30c7
    jp z, $3AD9             ; func_3ad9
    ld a, $23
    call $30C7              ; func_30c7
    jp nz, $3AD9            ; func_3ad9
    ld e, $15
    ld hl, $63DD            ; 15:63DD: the cast
    call $008A              ; func_008a
    jp $23A0                ; func_23a0: sub_state 1
; The script starts in a frame of play, never in the cast's frame.
.start:
    call $268F              ; func_268f: ends the frame until play has begun
    call $239B              ; func_239b: state 1
    jp scene_starter_script_start
    .assert $ <= $7A32

; The scene starter's script: the scene's own script copied from
; 14:5246 to RAM and run there.
    .bank $0B
    .org $7AFF
scene_starter_script:
    .db $83, $14, $46, $52
    .assert $ == $7B03

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .bank $0A
    .org $7FB2
scene_starter_script_start:
    ld hl, scene_starter_script
    call $24FE              ; func_24fe
    jp $250C                ; func_250c
    .assert $ <= $7FC0

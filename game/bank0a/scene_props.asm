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
    call func_15e9
    call func_239b          ; state 1, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    jp func_1e15            ; draw_flags 0x80
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .blinking, .standing, .changed
.blinking:
    call func_2387
    jr z, .shown
    ld a, [frame_tick]
    rrca
    jp c, func_1e42         ; shown on odd frames
    jp func_1e39
.shown:
    call func_23a0          ; sub_state 1
    jp func_1e42
; Sub_id 0 changes its picture on bit 0; the others go on bit 7.
.standing:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, [room_vars]
    jr nz, .other
    rrca
    ret nc
    call func_23a0          ; sub_state 2
    ld a, 2
    jp func_25cb
.other:
    rlca
    ret nc
    jp func_3ad9
.changed:
    ld a, [room_vars]
    bit 1, a
    ret z
    jp func_3ad9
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
    call func_239b          ; state 1
    call func_15e9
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
    jp func_1e27            ; draw_flags 0x82
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .resting, .flying, .animating
.resting:
    ld h, d
    ld l, scripted_object + obj_counter
    call func_0237
    ret nz
    ld [hl], $28            ; 40 frames of flight
    jp func_23a0            ; sub_state 1
.flying:
    call func_0a_79bc
    ret nz
    ld l, scripted_object + obj_anim_counter
    ld [hl], 1              ; the next tick takes the next entry
    jp func_23a0            ; sub_state 2
.animating:
    call func_25b8
    call func_0a_79d1
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    inc a
    ret nz
    jp func_3ad9            ; at the animation's end marker
    .assert $ <= $79BC

    .org $79BC
; A flying frame: Z at the last one.
func_0a_79bc:
    call func_0a_79d1
    call func_1fdb
    jp func_2387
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
    jp func_24b1
    .assert $ == $79DE

; ---------------------------------------------------------------------------
; Id 0xC3: the scene starter
; ---------------------------------------------------------------------------
    .org $79FB
func_0a_79fb:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .waiting, func_250c ; the whole of state 1
; Only with game flag 0x22 set and 0x23 clear.
.waiting:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .start
    ld a, $22
    call func_30c7
    jp z, func_3ad9
    ld a, $23
    call func_30c7
    jp nz, func_3ad9
    ld e, $15
    ld hl, $63DD            ; 15:63DD: the cast
    call func_008a
    jp func_23a0            ; sub_state 1
; The script starts in a frame of play, never in the cast's frame.
.start:
    call func_268f          ; ends the frame until play has begun
    call func_239b          ; state 1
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
    call func_24fe
    jp func_250c
    .assert $ <= $7FBB

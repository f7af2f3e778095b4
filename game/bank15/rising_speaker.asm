; The rising speaker (id 0xE3): it rises with a sound, starts its music,
; bobs while its script shows two texts, flies up with a second sound, then
; gives the room its music back, ends the freeze its maker began, leaves an
; id 0x90 (sub_id 7) and an id 5 behind and goes. It keeps running while
; its own text box is open.
    .include "shared_names.inc"
    .bank $15

    .org $6E28
func_15_6e28:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .running

.set_up:
    ld h, d
    ld l, e
    inc [hl]
    call func_15e9
    call func_26ac
    ld bc, $FE00                ; up two pixels a frame
    call func_2358
    ld hl, $7F29                ; 0B:7F29
    call func_24fe
    ld a, $BB
    call func_0c74
    xor a
    call func_25cb
    jp func_2686

.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .rise, .speak, .fly_up, .leave

; Heights read unsigned: the rise ends above 32 pixels.
.rise:
    call func_15_6ede
    ld e, scripted_object + obj_z
    ld a, [de]
    cp $E0
    jp nc, func_2686
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ld a, $39
    ld [music_playing], a
    call func_0c74
    ld a, 1
    call func_25cb
    jp func_2686

.speak:
    ld e, $0A
    ld hl, $71CE                ; 0A:71CE, the bob
    call func_008a
    call func_250c
    jp nc, func_2686
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ld a, $74
    call func_0c74
    ld bc, $FC00                ; up four pixels a frame
    call func_2358
.fly_up:
    call func_15_6ede
    ld e, scripted_object + obj_z
    ld a, [de]
    cp $B0
    jp nc, func_2686
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
; Waits for a free record; the second one is made only if there is room.
.leave:
    call func_3ac6
    ret nz
    ld [hl], $90
    inc l
    ld [hl], 7
    ld l, scripted_object + obj_y
    ld [hl], $7C
    ld l, scripted_object + obj_x
    ld [hl], $78
    call func_3ac6
    jr nz, .gone
    ld [hl], 5
    ld l, scripted_object + obj_y
    ld [hl], $78
    ld l, scripted_object + obj_x
    ld [hl], $78
.gone:
    jp func_3ad9
    .assert $ <= $6EDE

    .org $6EDE
; The 8.8 height moves by speed_z; no gravity.
func_15_6ede:
    ld h, d
    ld l, scripted_object + obj_z_fraction
    ld e, scripted_object + obj_speed_z
    jp func_1fd3
    .assert $ <= $6EEA

; Id 0x38: a healer that comes out of an effect record, bobs in the air and
; waits for the controlled character below it. It then holds the game in a
; scripted pause with a text; below full health it sends eight circling
; sparks, gives the health item and waits for the sparks to finish. Then
; it blinks away. It never looks at its status.
    .include "shared_names.inc"
    .bank $0D

    .org $502A
func_0d_502a:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $502E
.states:
    .dw .first, hovering_healer_emerge, hovering_healer_signal, hovering_healer_wait
    .dw hovering_healer_start, hovering_healer_send, hovering_healer_pause, hovering_healer_children
    .dw hovering_healer_close, func_0d_5100
    .assert $ == $5042
.first:
    call step_state
    .inside $5046
    ld l, hittable_object + obj_z
    ld [hl], $F0
    ret
    .assert $ == $504A

; The effect record it comes out of, tried again each frame until one is free.
hovering_healer_emerge:
    call func_0d_515a
    ret nz
    ld e, hittable_object + obj_related_object2
    ld a, scripted_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    jp step_state
    .assert $ <= $505B
    .org $505B

; The effect signals by bit 7 of its anim_param; the effect records run
; after this one, so the bit is seen before the effect goes.
hovering_healer_signal:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    call step_state
    .assert $ == $5066

; The health is compared once, at the contact.
hovering_healer_wait:
    call func_0d_5130
    jr nc, func_0d_5091
    ld hl, cutscene_active
    ld [hl], $80
    ld a, $21
    ld [freeze_flags], a
    ld a, [player_health]
    ld hl, player_health_max
    cp [hl]
    ld h, d
    ld bc, $4100
    ld l, hittable_object + obj_state
    ld [hl], 4
    jr nz, .text
    ld [hl], 8
    ld c, $05
    ld l, hittable_object + obj_counter
    ld [hl], $1E
.text:
    call func_184b
    .assert $ == $5091

; Every frame from the wait on: the bob, the animation, and the draw
; priority by whether the character is above.
func_0d_5091:
    call func_0d_5114
    call func_275f
    ldh a, [player_y_copy]
    ld h, d
    ld l, hittable_object + obj_y
    cp [hl]
    jp c, func_1dfa         ; draw_flags 0xC1
    jp func_1e03            ; draw_flags 0xC2
    .assert $ <= $50A4
    .org $50A4

hovering_healer_start:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $0C
    inc l
    ld [hl], 9              ; counter2: eight sparks to send
    .assert $ == $50AE

; A spark every 12 frames while counter2 counts down from 9.
hovering_healer_send:
    call func_0d_516a
    call count_down
    jr nz, func_0d_5091
    ld [hl], $0C
    inc l
    dec [hl]                ; counter2
    jr nz, .send
    dec l
    ld [hl], $1E
    dec l
    dec l
    inc [hl]                ; state 6
    jr func_0d_5091
.send:
    call func_0d_5149
    jr func_0d_5091
    .assert $ == $50C9

hovering_healer_pause:
    call func_0d_516a
    call count_down
    jr nz, func_0d_5091
    dec l
    dec l
    inc [hl]                ; state 7
    ld a, $29               ; the health item
    ld c, $40
    call func_16eb
    .assert $ == $50DB

; Every spark made counts itself off local_31 when it is done.
hovering_healer_children:
    call func_0d_516a
    ld e, hittable_object + obj_local_31
    ld a, [de]
    and a
    jr nz, func_0d_5091
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    .assert $ == $50EB

hovering_healer_close:
    call count_down
    jr nz, func_0d_5091
    ld [hl], $3C
    dec l
    dec l
    inc [hl]                ; state 9
    call hovering_healer_release
    jr func_0d_5100
    .assert $ <= $5100
    .org $5100

; Shown on odd counts, hidden on even ones, gone at 0.
func_0d_5100:
    call count_down
    jp z, func_2e28
    call func_0d_5091
    ld e, hittable_object + obj_counter
    ld a, [de]
    rrca
    ret c
    jp func_1e39            ; hidden
    .assert $ <= $5114
    .org $5114

; The bob: z steps through -15 ... -18 ... -14 every 8 frames of local_30.
func_0d_5114:
    ld h, d
    ld l, hittable_object + obj_local_30
    dec [hl]
    ld a, [hl]
    and 7
    ret nz
    ld a, [hl]
    rrca
    rrca
    rrca
    and 3
    sub 2
    bit 5, [hl]
    jr nz, .store
    cpl
    inc a
.store:
    sub $10
    ld l, hittable_object + obj_z
    ld [hl], a
    ret
    .assert $ == $5130

; Carry when the character stands 16-48 pixels below, within 24 to either
; side, and is free to act (y and x only, not the height).
func_0d_5130:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    sub $10
    cp $21
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, $18
    cp $31
    ret nc
    jp func_1ce6
    .assert $ <= $5149
    .org $5149

; One spark, when a secondary record is free.
func_0d_5149:
    call func_3ea7
    ret nz
    ld [hl], $30
    ld l, secondary_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld h, d
    ld l, hittable_object + obj_local_31
    inc [hl]
    ret
    .assert $ == $515A

; The effect record (id 5, sub_id 2) at this one; Z and H = its page when
; made, and then the area's music is taken as playing.
func_0d_515a:
    ld bc, $0502
    call func_24b1
    ret nz
    ld a, $0F
    ld [music_playing], a
    xor a
    ret
    .assert $ <= $516A
    .org $516A

; Sound 0x8C on every eighth frame.
func_0d_516a:
    ld a, [frame_tick]
    and 7
    ld a, $8C
func_0d_5171:
    jp z, func_0c74
    ret
    .assert $ == $5175

; The end of the pause (no room left at its state).
    .org $7F80
hovering_healer_release:
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld a, $91
    jp func_0c74
    .assert $ <= $7F90

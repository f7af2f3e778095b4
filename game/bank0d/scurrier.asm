; Id 0x32. Sub_id 0 rests, scurries about at random and winds down to a
; stop; sub_id 1, a pixel above the ground, waits for the controlled
; character and darts at it along a curve. No ground-hazard check.
    .include "shared_names.inc"
    .bank $0D

    .org $473B
func_0d_473b:
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_step_set2
    ret
.run:
    call scurrier_state
    jr nc, .by_sub_id
    rst $00
    .dw scurrier_start, func_0d_476d, func_0d_476d, func_0d_476d
    .dw func_0d_476d, launched_state, func_0d_476d, func_0d_476d
.by_sub_id:
    ld a, b
    rst $00
    .assert $ == $4760
    .dw scurrier_sub0, scurrier_sub1
    .assert $ == $4764
; The dispatch leaves 0x64, this entry's low byte, in A: the first speed.
scurrier_start:
    call start_behaviour
    call func_0d_4870
    jp func_1e27
    .assert $ == $476D
func_0d_476d:
    ret

; E is still the state's offset here.
scurrier_sub0:
    ld a, [de]
    sub 8
    rst $00
    .dw scurrier_rest, scurrier_scurry, scurrier_wind_down

scurrier_rest:
    call count_down
    ret nz
    ld bc, $1F3F
    call random_masked
    ld a, $1E
    call start_behaviour
    inc [hl]                ; state 9
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld a, c
    add a, $C0
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld a, 1
    call func_2772
    jp func_275f

; The move before the bounce; the count and the turns every other frame.
scurrier_scurry:
    call func_1fdb
    call bounce_set2
    ld a, [frame_tick]
    rrca
    jr c, .animate
    call count_down
    jr nz, .turn
    dec l
    dec l
    ld [hl], 10
    jr .animate
.turn:
    ld bc, $0F1F
    call random_masked
    ld a, b
    and a
    jr nz, .animate
    ld a, c
    ld e, hittable_object + obj_angle
    ld [de], a
.animate:
    jp func_275f

; Counter 0 to 0x7E: slower and slower, still from 0x68 on.
scurrier_wind_down:
    ld e, hittable_object + obj_counter
    ld a, [de]
    cp $68
    jr nc, .still
    call func_1fdb
    call bounce_set2
.still:
    call func_0d_483b
    ld h, d
    ld l, hittable_object + obj_counter
    inc [hl]
    ld a, [hl]
    cp $7F
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 8
    call func_042f
    and $7F
    add a, $20
    ld e, hittable_object + obj_counter
    ld [de], a
    jr scurrier_stop

; Until the character is within 49 pixels.
scurrier_wait:
    ld c, $31
    call func_1f60
    ret nc
    call angle_toward
    ld a, $28
    call start_behaviour
    inc [hl]                ; state 9
    call scurrier_turn
    ld l, hittable_object + obj_counter
    ld a, $0C
    ld [hl+], a
    ld [hl], a              ; counter2: the turns
    ld a, 1
    jp func_2772
    .assert $ <= $4808

    .org $4808
; A turn every 12 frames, 12 turns.
func_0d_4808:
    call func_1fdb
    call bounce_set2
    call count_down
    jp nz, func_275f
    ld [hl], $0C
    call scurrier_turn
    ld l, hittable_object + obj_counter2
    dec [hl]
    jp nz, func_275f
    ld l, hittable_object + obj_state
    ld [hl], 8
    call func_0d_4880
scurrier_stop:
    xor a
    jp func_2772

scurrier_sub1:
    ld a, [de]
    sub 8
    rst $00
    .dw scurrier_wait, func_0d_4808

    .assert $ <= $483B

    .org $483B
; The speed from the table on each sixteenth count, the animation on the
; frames the mask leaves.
func_0d_483b:
    ld e, hittable_object + obj_counter
    ld a, [de]
    ld c, a
    swap a
    and 7
    ld hl, scurrier_speeds
    add a, l
    ld l, a
    ld a, c
    and $0F
    jr nz, .animate
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
.animate:
    set 3, l                ; the mask of the same index
    ld a, [frame_tick]
    and [hl]
    ret nz
    jp func_275f
    .assert $ <= $4860

    .org $4860
scurrier_speeds:
    .db $1E, $14, $0A, $0A, $05, $05, $05, $05
scurrier_animation_masks:
    .db $00, $00, $01, $01, $03, $03, $07, $00
    .assert $ == $4870

; The state-0 set-up by sub_id (B); HL = the record's state.
func_0d_4870:
    dec b
    jr z, .hovering
    ld l, hittable_object + obj_counter
    ld [hl], $20
    ret
.hovering:
    ld l, hittable_object + obj_z
    ld [hl], $FF
    ld l, hittable_object + obj_local_30
    ld [hl], 2
    .assert $ == $4880
; One time in four the curve turns the other way.
func_0d_4880:
    call func_042f
    and 3
    ret nz
    ld e, hittable_object + obj_local_30
    ld a, [de]
    cpl
    inc a
    ld [de], a
    ret
    .assert $ == $488D

; The curve's turn did not fit its room: it lies in the free room at the
; end of the bank. angle + local_30 within 0-31; H is the record's page.
    .org $7F00
scurrier_turn:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
    ret

; The sub_id jump has rows for sub_ids 0 and 1 alone (RST 00 drops bit 7):
; from state 8 on, any other sub_id runs nothing, where it would jump
; through the bytes after the table.
    .org $7D00
scurrier_state:
    call sub_id_and_state
    ret c
    ld a, b
    and $7F
    cp 2
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7D10

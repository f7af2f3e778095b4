; Ids 0xD2-0xD4: decorations of scripted screens and rooms. 0xD2 and 0xD3
; keep a place on a vertically scrolling background (their y is that place
; less the next frame's SCY) and move it with the drift step; 0xD4 only bobs
; about its place.
    .include "shared_names.inc"
    .bank $0F

; Id 0xD2: a sprite that comes into view when the scroll reaches 0xE0 and
; then sinks by 1/8 pixel a frame, standing still while SCY is 0x88.
    .org $76F7
func_0f_76f7:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $76FB
    .dw drift_sprite_setup, drift_sprite_run
    .assert $ == $76FF

; The graphics come last: nothing above leans on them.
drift_sprite_setup:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    ld hl, drift_sprite_starts
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld h, d
    ld l, scripted_object + obj_local_37
    ld [hl], a
    ld l, scripted_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], c
    ld l, scripted_object + obj_angle
    ld [hl], $10            ; down
    ld l, scripted_object + obj_speed
    ld [hl], 5              ; 1/8 pixel a frame
    jp func_15e9
    .assert $ == $7720

; Base y, x by sub_id.
drift_sprite_starts:
    .db $BF, $7C
    .db $BF, $2A
    .db $9F, $94
    .db $A3, $10
    .assert $ == $7728

; y follows the scroll from the place before this frame's move.
drift_sprite_run:
    ld a, [display_regs_next + 1]
    ld b, a
    ld h, d
    ld l, scripted_object + obj_local_37
    ld a, [hl]
    sub b
    ld l, scripted_object + obj_y
    ld [hl], a
    call func_23be
    jr nz, .shown
    ld a, [display_regs_next + 1]
    cp $E0
    ret nz
    call func_23a0
    call func_1e27
.shown:
    ld a, [display_regs_next + 1]
    cp $88
    ret z
    .assert $ == $774B

; The drift step: the place (local_36/37) and x moved by angle and speed.
; A = the new x, or 0 when the record does not move.
func_0f_774b:
    ld h, d
    ld l, scripted_object + obj_angle
    ld c, [hl]
    ld l, scripted_object + obj_speed
    ld b, [hl]
    call func_1fff
    ret z
    ld e, scripted_object + obj_local_36
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc e
    inc l
    ld a, [de]
    adc a, [hl]
    ld [de], a
    inc l
    ld e, scripted_object + obj_x_fraction
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc e
    inc l
    ld a, [de]
    adc a, [hl]
    ld [de], a
    ret
    .assert $ == $776C

; Id 0xD3: a flyer of a scrolling screen. Once SCY has been 0x10 it waits
; its delay, shows itself at its place and flies up and off to its side;
; off the screen it starts again from its place after a random delay, and
; once its 45 frames of flight are spent it goes for good.
func_0f_776c:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7770
    .dw flyer_setup, flyer_run
    .assert $ == $7774

; The state step leaves H on the record.
flyer_setup:
    call func_15e9
    call func_239b
    ld l, scripted_object + obj_counter2
    ld [hl], $2D
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    cp 4
    ld l, scripted_object + obj_angle
    ld [hl], $1A            ; left and up
    ld a, 0
    jr c, .animation
    ld [hl], $06            ; right and up
    ld a, 1
.animation:
    call func_25cb
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $32
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    .assert $ == $779A

; Place the record at row A of the start table; the fractions stay.
func_0f_779a:
    ld c, a
    add a, a
    add a, c
    ld hl, flyer_starts
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_local_37
    ld [de], a
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_x
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_counter
    ld [de], a
    ret
    .assert $ <= $77B2

    .org $77B2
flyer_run:
    ld a, [display_regs_next + 1]
    ld b, a
    ld h, d
    ld l, scripted_object + obj_local_37
    ld a, [hl]
    sub b
    ld l, scripted_object + obj_y
    ld [hl], a
    call func_23be
    rst $00
    .assert $ == $77C2
    .dw flyer_wait_scroll, flyer_delay, flyer_flight
    .assert $ == $77C8

; Only the exact value starts it: a scroll that steps over 0x10 never does.
flyer_wait_scroll:
    ld a, [display_regs_next + 1]
    cp $10
    ret nz
    jp func_23a0
    .assert $ == $77D1

; Counted down before the test: a delay of 0 lasts 256 frames.
flyer_delay:
    call func_2387
    ret nz
    call func_23a0
    jp func_1e27
    .assert $ == $77DB

; Spent flight time ends the flyer only once it is off the screen; x of
; 0xB0 and more is off either edge.
flyer_flight:
    ld h, d
    ld l, scripted_object + obj_counter2
    ld a, [hl]
    and a
    jr z, .spent
    dec [hl]
.spent:
    call func_25b8
    call func_0f_774b
    cp $B0
    ret c
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    jp z, func_3ad9
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    call func_0f_779a
    call func_042f
    and $0F
    ld e, scripted_object + obj_counter
    ld [de], a
    jp func_1e39
    .assert $ == $7809

; Base y, x, first delay by sub_id: 0-3 on the left, 4-7 on the right.
flyer_starts:
    .db $4C, $18, $01
    .db $58, $20, $10
    .db $5A, $30, $14
    .db $50, $28, $16
    .db $50, $74, $04
    .db $4C, $84, $0A
    .db $5C, $8C, $12
    .db $58, $7C, $17
    .assert $ == $7821

; Id 0xD4: a still decoration that bobs a pixel up and down in eight steps.
; Variant 0 keeps time with frame_tick, so all of them move together;
; variant 1 (and 3-15) with its own counter, phased by the high nibble of
; the sub_id it was made with; variant 2 never moves.
func_0f_7821:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7825
    .dw bob_setup, bob_run
    .assert $ == $7829

bob_setup:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, a
    and $0F
    ld [de], a
    ld a, b
    swap a
    and $0F
    add a, a
    add a, a
    ld e, scripted_object + obj_counter
    ld [de], a
    call func_15e9
    jp func_1e27
    .assert $ <= $7844

    .org $7844
; The counter runs down, so variant 1 takes the steps from 7 to 0.
bob_run:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    ret z
    call func_2387
    and a
    jr nz, bob_own_counter
    ld a, [frame_tick]
    ld c, a
    and $1F
    ret nz
    ld a, c
    swap a
    rrca
    and 7
bob_step:
    ld hl, bob_offsets
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_z
    ld [de], a
    ret
    .assert $ <= $7869

    .org $7869
bob_offsets:
    .db $00, $FF, $FF, $00, $00, $01, $01, $00
    .assert $ == $7871

bob_own_counter:
    ld a, [hl]
    ld c, a
    and 7
    ret nz
    ld a, c
    rrca
    rrca
    rrca
    and 7
    jr bob_step
    .assert $ <= $7884

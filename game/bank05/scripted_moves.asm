; Scripted movements of the controlled character: state 6, thrown upward
; (straight up out of its place, on up while inside a wall or while a
; screen transition runs, then a short hop), state 0x0F, the walk-in with
; its look around, and state 0x10, the slowing walk up the screen while a
; scene of bank 0x01 runs.
    .include "shared_names.inc"
    .bank 5

    .org $527B
func_05_527b:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $527F
    .dw .launch, .rising, .above, .hop
    .assert $ == $5287
.launch:
    call func_23aa          ; HL = sub_state
    ld a, 8
    ld [first_character_record + obj_counter], a
    ld l, obj_speed
    ld [hl], $50
    ld l, obj_angle
    ld [hl], 0              ; up
    ld a, $81
    ld [player_airborne], a
    ld a, $53
    call func_0c74
    .assert $ == $52A1
.rising:
    call func_05_5c7f
    call func_2391          ; Z after 8 moves
    ret nz
    call func_23aa
    ld l, obj_direction
    ld [hl], 0
    ld a, 4
    call func_2a51
    .assert $ == $52B4
.above:
    call func_2a36
    ld a, [screen_transition]
    bit 0, a                ; clear while a transition runs
    ret z
    call func_14b5          ; carry inside a wall
    jp c, func_05_5c7f
    ld bc, $FE00
    call func_2358
    call func_23aa
    ld l, obj_speed
    ld [hl], $0A
    ld a, $18
    call func_2a51
    .assert $ == $52D5
.hop:
    call func_2a36
    call func_05_5d53
    call func_05_5c88
    ld c, $18
    call func_1f04          ; NZ while in the air
    ret nz
    xor a
    ld [player_airborne], a
    ld [mount_state], a
    jp func_05_5ba7
    .assert $ == $52EE

; State 0x0F: up the screen, a look right and left with a marker above,
; a hop back down, and a long stand, out of every contact.
func_05_52ee:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $52F2
    .dw .start, func_05_5316, func_05_5329, func_05_5344, func_05_5387, func_05_5399
    .assert $ == $52FE
.start:
    call func_23aa
    inc l
    ld [hl], $10            ; counter
    ld l, obj_direction
    xor a
    ld [hl+], a
    ld [hl], a              ; angle: up
    call func_05_4ded
    ld a, 1
    ld [interaction_disable], a
    ld a, $10
    jp func_2a51
    .assert $ == $5316
; The first 16 frames keep the speed state 1 left.
func_05_5316:
    call func_2391
    jr nz, .walk
    ld [hl], $5A
    dec l
    inc [hl]                ; sub_state 2
    ld l, obj_speed
    ld [hl], $14
.walk:
    call func_2a36
    jp func_05_5c7f
    .assert $ == $5329
func_05_5329:
    ld hl, first_character_record + obj_counter
    ld a, [hl]
    and a
    jr z, .walk
    dec [hl]
    ret
.walk:
    ld a, [first_character_record + obj_y]
    cp $74
    jr nc, func_05_5316.walk
    ld [hl], $60
    dec l
    inc [hl]                ; sub_state 3
    ld l, obj_speed
    ld [hl], $28
    jr func_05_5344
    .assert $ <= $5344
    .org $5344
; Right, left, right, left; the marker 24 frames before the hop.
func_05_5344:
    call func_2391
    ld a, [hl]
    jr z, .hop
    cp $18
    jr z, .marker
    sub $19
    cp $32
    ret nc
    and $0F
    ret nz
    ld a, [hl]
    swap a
    and 1
    add a, a
    inc a
    ld l, obj_direction
    ld [hl], a
    ret
.marker:
    ld l, obj_direction
    ld [hl], 0
    inc l
    ld [hl], $10            ; angle: down
    ld a, $18
    ld bc, $F4F8
    call func_2727
    ld a, $50
    jp func_0c74
.hop:
    dec l
    inc [hl]                ; sub_state 4
    ld bc, $FE80
    call func_2358
    ld a, $18
    call func_2a51
    ld a, $53
    call func_0c74
    .assert $ == $5387
func_05_5387:
    ld c, $18
    call func_1f04
    jr nz, func_05_5316.walk
    call func_23aa
    inc l
    ld [hl], $F0
    ld a, $10
    call func_2a51
    .assert $ == $5399
; 480 frames: counted on odd frames only.
func_05_5399:
    ld a, [frame_tick]
    rra
    ret nc
    call func_2391
    ret nz
    xor a
    ld [interaction_disable], a
    jp func_05_5ba7
    .assert $ == $53A9

; State 0x10; its dispatch runs in the interpreter, its steps translated.
    .org $53A9
func_05_53a9:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $53AD
    .dw .start, .slowing, .running
    .assert $ == $53B3
.start:
    call func_23aa
    call func_05_4df1
    call func_2af0
    ld hl, first_character_record + obj_direction
    xor a
    ld [hl+], a
    ld [hl], a              ; up
    ld l, obj_speed
    ld [hl], $14
    jp func_05_5bae
    .assert $ <= $53CA
    .org $53CA
; Slower every 8 frames, down to 0.125 pixel; at the scene's step 2 back to
; state 1, or a quick run down.
.slowing:
    call func_2a36
    ld a, [frame_tick]
    and 7
    jr nz, .walk
    ld hl, first_character_record + obj_speed
    ld a, [hl]
    sub 5
    jr z, .walk
    ld [hl], a
.walk:
    ld a, [screen_state]
    cp 2
    jp nz, func_05_5c88
    ld a, [cutscene_state]
    dec a
    jp nz, func_05_5ba7
    call func_23aa          ; HL = sub_state
    inc l
    ld [hl], $20            ; counter
    ld l, obj_angle
    ld [hl], $10            ; down
    ld l, obj_speed
    ld [hl], $50
    .assert $ == $53FA
.running:
    call func_2a36
    call func_2391
    jp nz, func_05_5c88
    ld hl, screen_state
    inc [hl]
    ld a, 2
    call func_312f          ; palette fade kind 9
    jp func_05_5ba7
    .assert $ == $540F

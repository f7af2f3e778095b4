; Id 0xB9: eight figures of one scene, one per sub_id, each hidden for a
; time of its own before it travels to its place, hopping, dropping or
; drifting down on the way; at the place it lands and idles. Sub_id 0 also
; times the scene with room_vars 0xCFDF; sub_id 7 walks without leaving
; the ground and then runs a script.
    .include "shared_names.inc"
    .bank $0A

    .org $743C
func_0a_743c:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, arrival_figure_running
.first:
    call func_239b          ; state 1
    call func_15e9
    call func_1e03          ; draw_flags 0xC2
    call func_1e39          ; hidden
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, arrival_delay_table
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_counter
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, arrival_target_table
    rst $18
    ld b, [hl]
    inc hl
    ld c, [hl]
    ld e, scripted_object + obj_local_36
    ld a, c
    ld [de], a
    call func_1e62          ; A = the angle to (B, C)
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $28
    ld [de], a
    call setup_sub_id_row_below_8 ; A = sub_id
    rst $00
    .dw .variant_0, .hop, .hop, .variant_3, .drift, .drift, .drift, .variant_7
; Straight along the diagonal, timing the scene from its arrival.
.variant_0:
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], 4
    ld l, scripted_object + obj_counter
    ld [hl], $E0
    inc l
    ld [hl], $01
    ld bc, $FF40
    jp func_2358
; speed_z of the sub_id's hop; also each landing's new hop.
.hop:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, arrival_hop_speed_table
    rst $18
    ld c, [hl]
    inc hl
    ld b, [hl]
    jp func_2358
.variant_3:
    ld a, $3C
    jr .drop
.drift:
    ld a, $0A
.drop:
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    sub 3
    ld hl, arrival_start_height_table
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_z
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_z_fraction
    ld [de], a
    jr .hop
.variant_7:
    ld hl, $7A81            ; 0B:7A81
    jp func_24fe            ; counter 0, so 256 frames hidden
    .assert $ <= $74CB

    .org $74CB
arrival_delay_table:
    .db $E6, $5A, $78, $BE, $C8, $D2, $DC, $FA
    .assert $ == $74D3
; y, x of each figure's place.
arrival_target_table:
    .db $58, $38, $48, $40, $4C, $60, $48, $78
    .db $1A, $2C, $10, $38, $0A, $44, $18, $A0
    .assert $ == $74E3
arrival_hop_speed_table:
    .dw $FF40, $FEE0, $FF00, $FFC0, $0036, $0036, $0036
    .assert $ == $74F1
; z, z_fraction of sub_ids 3-6.
arrival_start_height_table:
    .db $E8, $FF, $C8, $FF, $C8, $FF, $C8, $FF
    .assert $ == $74F9

; Running: hidden, travelling, arrived.
arrival_figure_running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .hidden, .travel, .arrived
.hidden:
    call func_2387
    ret nz
    call func_1e42          ; shown
    jp func_23a0            ; sub_state 1
; There when x is exactly the place's x; the height is dropped at once.
.travel:
    call func_25b8
    call func_1fdb          ; A = x
    ld h, d
    ld l, scripted_object + obj_local_36
    cp [hl]
    jr nz, .vertical
    call func_23a0          ; sub_state 2
    ld l, scripted_object + obj_z
    ld [hl], 0
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    inc a
    jp func_25cb            ; the arrival animation
.vertical:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw .hopping, .hopping, .hopping, .drop_fast, .drop_slow, .drop_slow, .drop_slow, .level
.hopping:
    ld c, $20
    call func_1f04          ; Z on landing
    ret nz
    jp func_0a_743c.hop
.drop_fast:
    ld c, $10
    jr .drop_once
.drop_slow:
    ld c, $01
; Only until the first landing; then it slides on the ground.
.drop_once:
    ld h, d
    ld l, scripted_object + obj_local_37
    ld a, [hl]
    and a
    ret nz
    call func_1f04          ; HL on the page
    ret nz
    ld l, scripted_object + obj_local_37
    ld [hl], 1
.level:
    ret
.arrived:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .timer
    cp 7
    jp nz, func_25b8
    call func_250c
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret z                   ; animated only while walking
    jp func_25b8
.timer:
    ld h, d
    ld l, scripted_object + obj_counter
    call func_0237
    jp nz, func_25b8
    ld a, 1
    ld [room_vars + $1F], a ; the scene's signal, every frame from now on
    ret
    .assert $ <= $7582

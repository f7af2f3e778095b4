; Id 0x7A, an upright bar 2-4 cells high (sub_id 0-2): 30 frames of shoving
; it with the item toward a free column slide it one cell; away from home
; it slides back a cell after 60 frames without a shove. Shoving by hand
; leads only to the one-time hint.
    .include "shared_names.inc"
    .bank $09

    .org $4528
func_09_4528:
    call func_1832
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, bar_waiting, bar_sliding
    .assert $ == $4535
.set_up:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, 2
    add a, a
    add a, a
    add a, a
    ld b, a
    ld c, 6
    call func_2495
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ld l, scripted_object + obj_counter2
    ld [hl], $3C
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_30
    ld [hl], a
    call func_1e30
    .assert $ == $455F

bar_waiting:
    call bar_contact
    jr nc, .idle
    ld e, scripted_object + obj_radius_y
    ld a, [de]
    sub 2
    ld c, a
    add a, a
    inc a
    ld b, a
    ld e, scripted_object + obj_y
    ld a, [de]
    ld h, a
    ld a, [first_character_record + obj_y]
    sub h
    add a, c
    cp b
    jr nc, .idle
    ld a, [player_input_angle]
    ld c, 0
    cp $08
    jr z, .pushed
    inc c
    cp $18
    jr nz, .idle
.pushed:
    ld b, a                 ; B = the angle, C = the animation offset
    ld a, 1
    ld [player_pose_request], a
    ld a, [item_use_direction]
    and 3
    add a, a
    add a, a
    add a, a
    cp b
    jr nz, .by_hand
    ld e, scripted_object + obj_counter2
    ld a, $3C
    ld [de], a
    call bar_path
    jr c, .idle
    call func_2387
    ret nz
    jr .slide
.by_hand:
    ld hl, item_list
    ld a, $16
    cp [hl]
    jr z, .idle
    inc l
    cp [hl]
    jr z, .idle
    ld a, [item_use_direction]
    ld hl, player_airborne
    or [hl]
    jr nz, .idle
    ld e, scripted_object + obj_local_31
    ld a, [de]
    dec a
    ld [de], a
    jr nz, .keep
    call func_1256
.idle:
    ld h, d
    ld l, scripted_object + obj_local_31
    ld [hl], $1E
.keep:
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_30
    cp [hl]
    ret z                   ; home
    ld l, scripted_object + obj_counter2
    dec [hl]
    ret nz
    ld l, scripted_object + obj_local_30
    ld a, [hl]
    ld l, scripted_object + obj_x
    cp [hl]
    ld bc, $0800
    jr nc, .slide
    ld bc, $1801
.slide:
    call func_239b
    ld e, scripted_object + obj_angle
    ld a, b
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    add a, c
    call func_25cb
    ld hl, player_once_flags
    set 6, [hl]
    jr bar_sliding          ; in the same frame
    .assert $ == $4600

bar_sliding:
    call func_1fdb
    call func_25b8
    call func_1c35
    call c, bar_wedge
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    jr nz, .marker
    inc a
    ld [de], a
    ld a, $82
    jp func_0c74
.marker:
    inc a
    ret nz
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    inc l
    ld [hl], $3C
    ld l, scripted_object + obj_state
    ld [hl], 1
    ret
    .assert $ <= $4629

    .org $4629
; A character wedged between the bar and walls is caught; otherwise it is
; pushed out and, standing in the bar's way, pushed along.
bar_wedge:
    ld a, [first_character_record + obj_local_33]
    ld hl, .wedged
    ld b, 6
.find:
    cp [hl]
    jr z, .caught
    inc hl
    dec b
    jr nz, .find
    call bar_contact
    ld a, [first_character_record + obj_local_33]
    and $0F
    ret z
    call func_1e5a
    cp $10
    ld a, $08
    jr c, .side
    ld a, $18
.side:
    ld e, scripted_object + obj_angle
    ld b, a
    ld a, [de]
    cp b
    ret nz
    ld c, a
    ld b, $28
    jp func_22d9
.caught:
    ld a, [first_character_record + obj_state]
    dec a
    ret nz
    ld hl, player_state_request
    ld [hl], $11
    inc hl
    ld [hl], 0
    ret
.wedged:
    .db $53, $AC, $33, $C3, $CC, $3C
    .assert $ <= $4672

    .org $4672
; Carry when a cell of the column beside the bar, toward angle B, holds a
; collision byte 0x01-0x0F. BC kept.
bar_path:
    push bc
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, 2
    ld c, a
    add a, a
    add a, a
    add a, a
    ld h, a
    ld e, scripted_object + obj_y
    ld a, [de]
    sub h
    add a, 8
    and $F0
    ld h, a
    ld e, scripted_object + obj_x
    ld a, [de]
    swap a
    and $0F
    ld l, a
    ld a, b
    cp $08
    ld a, l
    jr nz, .left
    inc a
    inc a
.left:
    dec a
    and $0F
    or h
    ld l, a
    ld h, high(room_collision_map)
.cell:
    ld a, [hl]
    dec a
    cp $0F
    jr c, .blocked
    ld a, l
    add a, $10
    ld l, a
    dec c
    jr nz, .cell
    pop bc
    and a
    ret
.blocked:
    pop bc
    scf
    ret
    .assert $ == $46B0

; Carry when the controlled D000 record, standing, was pushed out of it.
bar_contact:
    ld a, [first_character_record + obj_collision_flags]
    rla
    ret nc
    ld a, [first_character_record + obj_state]
    cp 1
    jp z, func_261d
    and a
    ret
    .assert $ == $46BF

; Id 0x60, an item lying in the room, dropping in, rising into view or
; waiting hidden, until the controlled character takes it. Its row of the
; set-up table (bank 0x15) gives the entrance, the presentation after the
; pickup, the item's parameter, its text and whether the room is marked.
    .include "shared_names.inc"
    .bank $09

    .org $4000
func_09_4000:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw item_setup, item_entrance, item_waiting, item_presentation, func_3ad9
    .assert $ == $400E

; The row is chosen by sub_id (the item) and param; a creator's override of
; the parameter wins unless it is 0 or 0xFF.
item_setup:
    call func_239b
    ld e, $15
    ld hl, $463F            ; one byte into 15:463E, the row reader
    call func_008a
    ld a, 6
    call func_248d
    ld e, scripted_object + obj_local_38
    ld a, [de]
    and a
    jr z, .no_override
    inc a
    jr z, .no_override
    dec a
    ld e, scripted_object + obj_local_34
    ld [de], a
.no_override:
    call func_15e9
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret nz                  ; the entrance shows it
    jp func_1e03
    .assert $ == $4036

item_entrance:
    call item_entrance_kind
    rst $00
    .dw entrance_in_place, entrance_puff, entrance_drop, entrance_rise
    .dw entrance_hidden, entrance_buried, entrance_pause
    .assert $ == $4048

entrance_in_place:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    inc l
    ld [hl], 0
    call func_09_431a
    jp c, item_pickup_step
    jp func_1e03
    .assert $ == $4059

; A puff of smoke first; without a free record the count starts a frame later.
entrance_puff:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .count
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    call func_24ad
    ret nz
.count:
    call func_2387
    ret nz
    jr entrance_in_place
    .assert $ == $4071

entrance_drop:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, .fall_in, .bounce
    .assert $ == $407B
.start:
    call func_23a0
    ld e, scripted_object + obj_counter
    ld a, $28
    ld [de], a
    ld a, $4D
    jp func_0c74
.fall_in:
    call func_2387
    ret nz
    ld [hl], 2              ; the landings to come
    call func_23a0
    call func_2130
    ld e, scripted_object + obj_z
    ld [de], a
    call func_1df1
    jr func_09_40d9
.bounce:
    call func_09_431a
    jp c, item_pickup_step
    call func_09_40d9
    ld c, $10
    call func_1f04
    ret nz
    call func_21cb
    jr nc, .unlisted
    dec a
    jr z, item_restart
    jp func_21ee
.unlisted:
    ld e, scripted_object + obj_local_30
    ld a, [de]
    cp $30
    jr nz, .quiet
    ld a, $77
    call func_0c74
.quiet:
    call func_2387
    jr z, item_rest
    ld bc, $FF56
    jp func_2358
    .assert $ <= $40CF

    .org $40CF
item_rest:
    call func_1e42
    call func_1e03
    ld a, 2
    jr item_set_state
    .assert $ == $40D9

func_09_40d9:
    call func_2142
    jp c, func_1e42
    jp func_1e39
    .assert $ == $40E2

item_pickup_step:
    call func_09_42c4
    ld a, 3
item_set_state:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl+], a
    xor a
    ld [hl], a
    ld l, scripted_object + obj_z_fraction
    ld [hl+], a
    ld [hl], a
    jp func_26ac
    .assert $ == $40F4

; The next row of the item's sub-table, set up afresh next frame.
item_restart:
    ld h, d
    ld l, scripted_object + obj_local_30
    ld a, [hl]
    ld l, scripted_object + obj_sub_id
    ld [hl+], a
    inc [hl]
    inc l
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, scripted_object + obj_draw_flags
    res 7, [hl]
    ld b, 3
    jp func_24af
    .assert $ == $4109

; angle is left as the creator made it: 0, upward, in a fresh record.
entrance_rise:
    ld a, $80
    ld [player_pose_request], a
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, .rise, .wait
    .assert $ == $4118
.start:
    call func_23a0
    inc l
    ld [hl], $20            ; counter
    ld l, scripted_object + obj_speed
    ld [hl], $0A
    ld a, 1
    ld [interaction_disable], a
    call func_26ac
    jp func_1e15
.rise:
    call func_1fdb
    call func_2387
    ret nz
    dec l
    inc [hl]                ; sub_state 2
    ld e, scripted_object + obj_local_39
    ld a, [de]
    and a
    call z, func_09_42c4
    ld a, $4C
    call func_0c74
.wait:
    ld a, [text_box_open]
    and $7F
    ret nz
    ld e, scripted_object + obj_local_39
    ld a, [de]
.end:
    ld [freeze_flags], a
    xor a
    ld [interaction_disable], a
    jp func_3ad9
    .assert $ == $4155

entrance_pause:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, .give, .wait
    .assert $ == $415F
.start:
    call func_23a0
    inc l
    ld [hl], $0F            ; counter
    ld a, 1
    ld [interaction_disable], a
    jp func_26ac
.give:
    call func_2387
    ret nz
    call func_23a0
    call func_1e15
    call func_09_42c4
    ld bc, $8100
    call func_09_4231
    ld a, $4C               ; once more
    jp func_0c74
.wait:
    ld a, [text_box_open]
    and $7F
    ret nz
    xor a
    jr entrance_rise.end
item_delete:
    jp func_3ad9
    .assert $ <= $4194

    .org $4194
entrance_hidden:
    call func_09_431a
    ret nc
    ld a, [ground_effect_state]
    bit 7, a
    ret z
    call func_1e27
    call func_09_42c4
    ld a, $4C
    call func_0c74
    ld a, 3
    jp item_set_state
    .assert $ == $41AE

; Buried: it springs out once the player's item has changed its very cell
; (the item code writes 0xFF over marked_cell then).
entrance_buried:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .mark, .wait, .spring
    .assert $ == $41B8
.mark:
    call func_23a0
    call func_2054
    ld [marked_cell], a
    ret
.wait:
    ld a, [screen_transition]
    and $0C
    jr nz, item_delete
    ld a, [marked_cell]
    inc a
    ret nz
    call func_23a0
    ld l, scripted_object + obj_speed_z
    xor a
    ld [hl+], a
    dec a
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    ld l, scripted_object + obj_angle
    ld [hl], a
    jp func_1e03
.spring:
    call func_14b5
    call nc, func_1fdb
    ld c, $10
    call func_232b
    jr c, .landed
    ret nz
.landed:
    push af
    call func_21e0
    pop bc
    jr c, item_delete
    ld a, $77
    call func_0c74
    bit 4, c                ; the bounce has died out
    ret z
    jp item_rest
    .assert $ <= $4207

    .org $4207
item_waiting:
    call func_268f
    call func_09_431a
    ret nc
    jp item_pickup_step
    .assert $ == $4211

item_presentation:
    call item_presentation_kind
    rst $00
    .dw func_3ad9, .held_up, .held_high, item_forced, .held_up, .held_high
    .assert $ == $4221
.held_up:
    ld bc, $80FC
    jr item_hold_up
.held_high:
    ld bc, $8100
    .assert $ == $4229
item_hold_up:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, item_hold_wait
    inc a
    ld [de], a
    .assert $ == $4231

; B = the player state's argument, C = the x offset over the character.
func_09_4231:
    ld a, 4
    ld [player_state_request], a
    ld a, b
    ld [player_state_request_args], a
    ld hl, freeze_flags
    set 0, [hl]
    ld hl, first_character_record
    ld b, $F2
    call func_2232
    call func_1e15
    ld a, $4C
    call func_0c74
    .assert $ == $424F
; The whole of text_box_open counts here.
item_hold_wait:
    call func_1832
    ld hl, freeze_flags
    res 0, [hl]
    ld a, $0F
    ld [item_use_delay], a
    jp func_3ad9
    .assert $ == $425F

; The character's own code plays this out and clears freeze_flags.
item_forced:
    ld a, $78
    ld [item_use_delay], a
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, .pause, .show, .wait
    .assert $ == $4270
.start:
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, 4
    ld [de], a
    ld a, $81
    ld [freeze_flags], a
    ld a, $FF
    call func_29f5
    jp func_1e39
.pause:
    call func_2387
    ret nz
    dec l
    ld [hl], 2
    ld a, $FF
    ld [forced_item_state], a
    ret
.show:
    ld a, [forced_item_state]
    and a
    ret nz
    ld a, $0E
    ld [player_state_request_args], a
    ld a, [first_character_record + obj_y]
    sub $0E
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [first_character_record + obj_x]
    sub 4
    ld e, scripted_object + obj_x
    ld [de], a
    call func_1e42
    call func_1e15
    ld e, scripted_object + obj_sub_state
    ld a, 3
    ld [de], a
    ld a, $AB
    jp func_0c74
.wait:
    ld a, [freeze_flags]
    and a
    ret nz
    jp func_3ad9
    .assert $ == $42C4

; Gives the item with its parameter (one more for item 0x37 while item
; 0x26 or 0x27 is equipped), plays its sound unless presentation 3 does
; that later, opens its text and marks the room.
func_09_42c4:
    ld e, scripted_object + obj_local_34
    ld a, [de]
    ld c, a
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld b, a
    cp $37
    jr nz, .give
    ld a, $26
    call func_236b
    jr z, .plus
    ld a, $27
    call func_236b
    jr nz, .give
.plus:
    inc c
.give:
    ld a, b
    call func_16eb
    ld b, a
    ld e, scripted_object + obj_local_32
    ld a, [de]
    cp 3
    ld a, b
    call nz, func_0c74
    ld e, scripted_object + obj_local_35
    ld a, [de]
    cp $FF
    jr z, .mark
    ld c, a
    ld b, 0
    call func_184b
    ldh a, [camera_y]
    ld b, a
    ld a, [first_character_record + obj_y]
    sub b
    sub $10
    cp $48
    ld a, 2
    jr c, .position
    xor a
.position:
    ld [text_box_position], a
.mark:
    ld e, scripted_object + obj_local_33
    ld a, [de]
    and a
    ret z
    call func_1956
    set 5, [hl]
    ret
    .assert $ <= $431A

    .org $431A
; Carry when the item is taken: nothing pending for the character, which
; stands or walks and is the controlled one; a registered hit takes it
; without the overlap test.
func_09_431a:
    ld a, [player_state_request]
    and a
    ret nz
    ld a, [player_item_busy]
    and a
    ret nz
    ld a, [first_character_record + obj_state]
    cp 1
    jr z, .standing
    cp 8
    jr nz, .no
.standing:
    ld a, [controlled_object_page]
    rrca
    jr c, .no
    ld e, scripted_object + obj_collision_result
    ld a, [de]
    and a
    jp z, func_1bee
    scf
    ret
.no:
    xor a
    ret
    .assert $ == $4340

    .org $4F0E
; A = the entrance kind, or the presentation kind, when its table has a word
; for it (E = its field, L = the table's count), the kind counted without
; bit 7 as the RST 00 after it reads it; a kind past the table does
; nothing, and the handler returns at once. No row of the game's gives one.
; In free room: the item's rooms are full.
item_entrance_kind:
    ld e, scripted_object + obj_local_31
    ld l, 7
    jp item_kind_below_l
    .assert $ <= $4F16

    .org $5911
item_presentation_kind:
    ld e, scripted_object + obj_local_32
    ld l, 6
item_kind_below_l:
    ld a, [de]
    and $7F
    cp l
    ret c
    pop hl                  ; not back into the dispatch
    ret
    .assert $ <= $591D

; Id 0x71: ten one-room events around the second character (the D100
; record, whose id is its kind) and the kind chosen for the save: the gift
; of item 0x0E, event bits, and scenes that steer the second character.
    .include "shared_names.inc"
    .bank $09

    .org $6C8E
func_09_6c8e:
    ld a, [player_defeated]
    and a
    jr z, .dispatch
    xor a
    ld [freeze_flags], a
    jp func_3ad9
.dispatch:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $6C9F
    .dw event_ride_scene, event_gift_0d, event_ride_turn, event_gift_0b
    .dw event_gift_0c, event_talk_0c, func_09_6d85, event_mark_0c
    .dw event_left_edge, event_mark_0b
    .assert $ == $6CB3

; While the player rides a kind-0x0B character that is not the save's.
event_ride_scene:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6CB7
    .dw .start, event_script_end
    .assert $ == $6CBB
.start:
    call func_239b
    ld a, [controlled_object_page]
    rrca
    jp nc, func_3ad9
    ld a, [second_character_record + obj_id]
    cp $0B
    jp nz, func_3ad9
    ld a, [companion_id]
    cp $0B
    jp z, func_3ad9
    ld hl, second_character_record + obj_state
    ld [hl], $0A
    ld l, obj_param
    ld [hl], 2
    ld l, obj_local_30
    ld a, [hl]
    ld l, obj_local_3f
    ld [hl], a
    ld hl, $6BA9
    jp func_24fe
    .assert $ <= $6CEB

; Kind 0x0D's event, only when it is the save's kind and rides along;
; shown only while its event byte is still clear.
    .org $6CEB
event_gift_0d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6CEF
    .dw .start, event_script_end, event_gift, event_gift_after
    .assert $ == $6CF7
.start:
    ld a, [second_character_record + obj_id]
    cp $0D
    jp nz, func_3ad9
    ld a, [companion_id]
    cp $0D
    jp nz, func_3ad9
    call func_239b
    ld l, scripted_object + obj_local_39
    ld [hl], $0D
    call func_09_6f85
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld [hl], 1
    ld l, scripted_object + obj_y
    ld [hl], $1C
    ld l, scripted_object + obj_x
    ld [hl], $2C
    ld hl, $6A80
    call func_24fe
    ld a, [character_event_flags + 4]
    bit 5, a
    jp nz, func_3ad9
    ld hl, pickup_transform_disabled
    ld [hl], 1
    and a
    ret nz
    jp func_2686
    .assert $ == $6D36

; The script to its end; then the status bar is redrawn.
event_script_end:
    call func_250c
    ret nc
    call func_17b1
.gone:
    jp func_3ad9
    .assert $ == $6D40

; While the player rides: a kind-0x0B character only turns, kind 0x0D gets
; a scene.
event_ride_turn:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6D44
    .dw .start, event_turn_script
    .assert $ == $6D48
.start:
    call func_239b
    ld a, [controlled_object_page]
    rrca
    jp nc, func_3ad9
    ld hl, second_character_record + obj_id
    ld a, [hl]
    cp $0B
    jr nz, .not_0b
    ld l, obj_state
    ld [hl], $0A
    ld l, obj_param
    ld [hl], 9
    jp func_3ad9
.not_0b:
    cp $0D
    jp nz, func_3ad9
    ld l, obj_state
    ld [hl], $0A
    ld l, obj_param
    ld [hl], 8
    ld l, obj_local_3f
    ld [hl], $14
    ld hl, $6C6A
    jp func_24fe
    .assert $ <= $6D7F

    .org $6D7F
event_turn_script:
    call func_250c
    ret nc
    jr event_script_end.gone
    .assert $ == $6D85

; Item 0x47 hops over to the second character when it asks for it.
func_09_6d85:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6D89
    .dw .start, event_hand_over, event_hop
    .assert $ == $6D8F
.start:
    ld a, [character_event_flags + 4]
    rlca
    jp c, func_3ad9
    call func_239b
    ld l, scripted_object + obj_y
    ld [hl], $1C
    ld l, scripted_object + obj_x
    ld [hl], $2C
    ld a, $47
    call func_1717
    ld a, 0
    rla
    ld e, scripted_object + obj_local_38
    ld [de], a
    ld hl, $6CA3
    jp func_24fe
    .assert $ <= $6DB4

; Aimed once, from the player toward the second character.
    .org $6DB4
event_hand_over:
    ld a, [second_character_record + obj_local_3d]
    and a
    jr z, .step
    ld e, scripted_object + obj_local_38
    ld a, [de]
    and a
    jr z, .step
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    and a
    jr nz, .step
    inc a
    ld [de], a
    ld [cutscene_active], a
    ld hl, first_character_record
    call func_222f
    ld hl, second_character_record + obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    ld hl, second_character_record + obj_direction
    ld [hl], 2
    ld l, obj_local_3f
    ld [hl], 3
.step:
    jp event_script_end
    .assert $ <= $6DEC

; The hop, set up on its first frame (the record still hidden); it moves
; only in the air and lies 16 frames before the item goes.
    .org $6DEC
event_hop:
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    rlca
    jr c, .flying
    ld e, scripted_object + obj_speed
    ld a, $32
    ld [de], a
    ld bc, $FEC0
    call func_2358
    call func_1e15
    call func_09_6f85
    ld e, scripted_object + obj_sub_id
    ld a, 6
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $10
    ld [de], a
.flying:
    call func_1832
    ld c, $40
    call func_1f04
    jp nz, func_1fdb
    call func_2387
    ret nz
    ld l, scripted_object + obj_state
    dec [hl]
    ld a, $47
    call func_1702
    jp func_1e39
    .assert $ == $6E27

; Kind 0x0B's event; it takes item 0x48 at the gift.
event_gift_0b:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6E2B
    .dw .start, event_script_end, event_gift_0b_take, event_gift_after
    .assert $ == $6E33
.start:
    ld a, [character_event_flags + 2]
    rlca
    jp c, func_3ad9
    call func_239b
    ld l, scripted_object + obj_local_39
    ld [hl], $0B
    call func_26ac
    ld hl, $6B26
    jp func_24fe
    .assert $ <= $6E4C

    .org $6E4C
event_gift_0b_take:
    ld a, $48
    call func_1702
    .assert $ == $6E51
; The event's bit (none for kind 0x0D); the gift itself only for the
; save's kind: item 0x0E shown above the player, who holds it up.
event_gift:
    ld a, 1
    ld [cutscene_active], a
    call func_239b
    ld l, scripted_object + obj_local_39
    ld a, [hl]
    cp $0D
    jr z, .no_bit
    ld hl, character_event_flags - 9   ; by kind 0x0B-0x0D
    rst $10
    set 7, [hl]
.no_bit:
    ld e, scripted_object + obj_local_39
    ld a, [de]
    ld hl, companion_id
    cp [hl]
    ret nz
    ld c, a
    sub $0A
    ld [item_0e_variant], a
    ld a, $0E
    call func_16eb
    ld hl, hud_refresh_flags
    set 0, [hl]
    ld e, scripted_object + obj_sub_id
    ld a, 1
    ld [de], a
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, 3
    ld [de], a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    sub $0A
    ld b, a
    and 1
    add a
    xor b
    ld e, scripted_object + obj_attributes
    ld [de], a
    ld hl, player_state_request
    ld [hl], 4
    inc l
    ld [hl], 1
    ld hl, first_character_record
    ld bc, $F200
    call func_2232
    call func_1e15
    jp func_250c
    .assert $ == $6EAF

; The script after the gift, with the player frozen as its page says.
event_gift_after:
    call func_1832
    call func_1e39
    ld a, [controlled_object_page]
    and $0F
    add a
    swap a
    ld [freeze_flags], a
    call func_250c
    ret nc
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_3ad9
    .assert $ <= $6ED0

; Kind 0x0C's event, when it is the save's kind.
    .org $6ED0
event_gift_0c:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6ED4
    .dw .start, event_script_end, event_gift, event_gift_after
    .assert $ == $6EDC
.start:
    ld a, [character_event_flags + 3]
    rlca
    jp c, func_3ad9
    ld a, [companion_id]
    cp $0C
    jp nz, func_3ad9
    call func_239b
    ld l, scripted_object + obj_local_39
    ld [hl], $0C
    ld hl, $6C0A
    jp func_24fe
    .assert $ == $6EF8

; Kind 0x0C's talk in a save of another kind.
event_talk_0c:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6EFC
    .dw .start, event_script_end
    .assert $ == $6F00
.start:
    ld a, [character_event_flags + 3]
    rlca
    jp c, func_3ad9
    ld a, [companion_id]
    cp $0C
    jr z, event_mark_0c.gone
    call func_239b
    ld hl, $6C51
    jp func_24fe
    .assert $ == $6F17

event_mark_0c:
    ld a, [character_event_flags + 3]
    set 5, a
    ld [character_event_flags + 3], a
.gone:
    jp func_3ad9
    .assert $ == $6F22

; A kind-0x0C character of another save's kind may not leave by the left
; edge in rows 3-4: pushed back, put down, and told.
event_left_edge:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6F26
    .dw .start, event_left_edge_watch
    .assert $ == $6F2A
.start:
    call func_239b
    ld a, [second_character_record + obj_id]
    .assert $ == $6F30
func_09_6f30:
    cp $0C
    jr nz, event_mark_0c.gone
    ld a, [companion_id]
    cp $0C
    jr z, event_mark_0c.gone
    .assert $ == $6F3B
event_left_edge_watch:
    ld a, [screen_transition]
    and $0E
    ret nz
    ld hl, second_character_record + obj_y
    ld a, [hl]
    cp $30
    ret c
    cp $50
    ret nc
    ld l, obj_x
    ld a, [hl]
    cp $10
    ret nc
    ld [hl], $10
    ld l, obj_state
    ld a, [hl]
    cp 2
    jr nz, .told
    ld [hl], 1
    call func_2b8a
.told:
    ld a, $0D
    ld [second_character_record + obj_state], a
    ld bc, $211E
    jp func_184b
    .assert $ <= $6F6D

; Kind 0x0B becomes the save's kind in the first variant while item 0x0E
; is not owned.
    .org $6F6D
event_mark_0b:
    call func_196b
    jr nz, .mark
    ld a, $0E
    call func_1717
    jr c, .mark
    ld a, $0B
    ld [companion_id], a
.mark:
    ld hl, character_event_flags + 2
    set 5, [hl]
    jr event_mark_0c.gone
    .assert $ == $6F85

; The graphics of sub_id 0; the caller writes its sub_id back.
func_09_6f85:
    ld e, scripted_object + obj_sub_id
    xor a
    ld [de], a
    jp func_15e9
    .assert $ == $6F8C

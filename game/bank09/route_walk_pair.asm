; Id 0x6D: a walk along seven rooms behind two leaders. When a leader's
; probe meets the player, or the player uses an item while they walk, both
; flee and the player is sent back to the start; a wrong room change only
; ends the walk.
    .include "shared_names.inc"
    .bank $09

    .org $678D
func_09_678d:
    call sub_id_in_3
    rst $00
    .assert $ == $6791
    .dw func_09_693d, func_09_6a54, func_09_6a54
    .assert $ == $6797

; The controller: room_vars + 0x10 holds the leaders' path choice, + 0x11
; the room seen last.
    .org $693D
func_09_693d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6941
    .dw .start, route6d_wait, route6d_follow, route6d_send_back
    .assert $ == $6949
; Flag 0x10 keeps a second walk from starting until the player was sent
; back.
.start:
    call func_239b
    ld a, $10
    call func_30c7
    jp nz, func_3ad9
    ld e, scripted_object + obj_enabled
    ld a, $83
    ld [de], a
    ld a, [room_index]
    ld [room_vars + $11], a
    ld a, $10
    call func_30cd
    .assert $ == $6964

; Both leaders of this step; with item 0x17 their path is a coin toss.
func_09_6964:
    ld a, 1
    ld [screen_exit_lock], a
    call route6d_leaders
    jr nz, .none
    ld a, $17
    call func_1717
    ld a, 1
    jr nc, .path
    call func_041a
    and 1
.path:
    ld [room_vars + $10], a
    ld e, scripted_object + obj_counter
    ld a, [de]
    cp 6
    ret nz
    jr func_09_698f.clear
; Two records are not free for the leaders: the walk cannot go on. It ends
; as a wrong room change ends it, with the screen's exits open again.
.none:
    xor a
    ld [screen_exit_lock], a
    jr func_09_698f
    .assert $ <= $698F

    .org $698F
func_09_698f:
    ld a, [music_playing]
    call func_0c74
.clear:
    xor a
    ld [unique_object_page], a
    jp func_3ad9
    .assert $ == $699C

; Until the leaders' first scripts start the walk in a room in play.
    .org $69B5
route6d_wait:
    ld a, [screen_transition]
    rrca
    ret nc
    ld a, [unique_object_page]
    cp 2
    ret nz
    xor a
    ld [room_vars], a
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    ld a, $11
    call func_30d3
    ld a, $0B
    jp func_0c74
    .assert $ <= $69D4

; A flight opens the text and waits; a room change counts only once both
; leaders released the room, and only into the route's next room.
    .org $69D4
route6d_follow:
    ld hl, room_vars
    ld a, [hl]
    inc a
    jr nz, .released
    call func_239b
    ld a, 1
    ld [cutscene_active], a
    ld bc, $2804
    jp func_184b
.released:
    ld a, [hl]
    and 3
    cp 3
    jr nz, .room
    ld e, scripted_object + obj_local_3a
    ld [de], a
    xor a
    ld [screen_exit_lock], a
    ld [hl], a
.room:
    ld a, [room_index]
    ld l, low(room_vars + $11)
    cp [hl]
    ret z
    ld [hl], a
    cp $51
    jr z, func_09_698f
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    cp 3
    jr nz, func_09_698f
    xor a
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, [de]
    inc a
    ld [de], a
    jr route6d_next
    .assert $ <= $6A1C

    .org $6A1C
route6d_room_table:
    .db $51, $61, $71, $70, $60, $50, $60
    .assert $ == $6A23

route6d_next:
    ld bc, route6d_room_table
    call func_006d
    ld a, [bc]
    cp [hl]
    jp nz, func_09_698f
    jp func_09_6964
    .assert $ <= $6A33

; Once a fled leader is off the screen: back to the start.
    .org $6A33
route6d_send_back:
    ld a, [room_vars]
    and a
    ret nz
    ld a, $11
    call func_30cd
    ld a, $10
    call func_30d3
    xor a
    ld [screen_exit_lock], a
    ld hl, route6d_return_warp
    call func_1970
    jp func_3ad9
    .assert $ == $6A4F

route6d_return_warp:
    .db $81, $51, $00, $28, $03
    .assert $ == $6A54

; The leaders: sub_id 1 and 2, each with its own scripts by route step.
func_09_6a54:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6A58
    .dw .start, route6d_walk, route6d_flight
    .assert $ == $6A5E
.start:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_speed
    ld a, $28
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, a
    ld a, 3
    sub b
    ld e, scripted_object + obj_attributes
    ld [de], a
    ld a, b
    dec a
    ld hl, route6d_script_tables
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_param
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_250c
    call func_250c
    jp func_1e03
    .assert $ <= $6A92

    .org $6A92
route6d_script_tables:
    .dw .first, .second
.first:
    .dw $67A1, $67FD, $6851, $689A, $68DC, $6926, $696E
.second:
    .dw $6990, $69AF, $69BE, $69CD, $69DC, $69EB, $69FA
    .assert $ == $6AB2

; An item in use, a probe's touch or the other leader's flight: flee.
route6d_walk:
    ld a, [player_item_busy]
    and a
    jr nz, route6d_flee
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    and a
    jr nz, route6d_flee
    ld a, [room_vars]
    cp $FF
    jr z, route6d_flee
    call func_25b8
    call func_25b8
    call func_250c
    jp c, func_3ad9
    .assert $ == $6AD1
func_09_6ad1:
    ld c, $60
    call func_1f04
    ret nz
    ld bc, $FE00
    jp func_2358
    .assert $ == $6ADD

route6d_flee:
    ld a, $FF
    ld [room_vars], a
    ld a, 1
    ld [freeze_flags], a
    call func_239b
    ld e, scripted_object + obj_speed
    ld a, $64
    ld [de], a
    call func_1e5a
    add $10
    and $1F
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a3
    jp func_25cb
    .assert $ == $6AFF

; Away from the player, standing while the text is open; gone off the
; screen.
route6d_flight:
    call func_25b8
    call func_25b8
    call func_09_6ad1
    call func_1832
    call func_1fdb
    call func_2142
    ret c
    call func_1e39
    xor a
    ld [room_vars], a
    jp func_3ad9
    .assert $ <= $6B22

    .org $5508
; Both leaders of the step, or neither: Z when both were made. With only
; one record free the first is given up again, since a leader alone would
; hold the player when it flees. In free room: the step's room is full.
route6d_leaders:
    ld bc, $016D
    call func_09_699c
    ret nz
    push hl
    ld bc, $026D
    call func_09_699c
    pop hl
    ret z
    push de
    ld d, h
    call func_3ad9
    pop de
    or d                    ; NZ
    ret
    .assert $ <= $5520

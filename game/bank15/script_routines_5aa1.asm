; Routines that object scripts call with commands E0 and E1, from 5AA1 to
; 5EA5: talkers' texts and state tests, a scene of tile changes and script
; hand-overs, a jump, the fee game, the lending of the two item buttons,
; walking orders, freezes and exit locks, the prize award, and a few object
; makers. D = the page of the class-40 record whose script runs; registers
; and flags are lost on the way back, so every answer is left in RAM. The
; code without a translation (5AF5, 5AF8, 5B25, 5BD5, 5BD8, 5C23, 5C3D,
; 5D32, 5E6F) runs in the interpreter.
    .include "shared_names.inc"
    .bank $15

    .org $5AA1
; A reward: the capacity of item 3 up by 20 (a plain addition, BCD only
; below 0xA0), the count filled up to it.
func_15_5aa1:
    ld hl, item_03_capacity
    ld a, [hl]
    add a, $20
    ld [hl-], a
    ld [hl], a
    jp func_17b1
    .assert $ == $5AAC

; local_3f = 1 when health is full; otherwise local_3f is left alone.
func_15_5aac:
    ld hl, player_health
    ld a, [hl+]
    cp [hl]
    ret nz
    ld e, scripted_object + obj_local_3f
    ld a, $01
    ld [de], a
    ret
    .assert $ <= $5AC8

    .org $5AC8
; A timed effect 0x9F (counter 0x28) 8 up and 16 right of the caller.
func_15_5ac8:
    ld a, $28
    ld b, $F8
    .inside $5ACD           ; the offset
    ld c, $10
    jp func_2727
    .assert $ == $5AD1
; Bit 5 of the current room's flag byte cleared.
    call func_1956
    res 5, [hl]
    ret
    .assert $ == $5AD7

; The caller turns to face the controlled character.
func_15_5ad7:
    ld a, [first_character_record + obj_direction]
    xor $02
    add a, $09
    jp func_25cb
    .assert $ <= $5AE2

    .org $5AE2
; The text of talker A: entry A (A + 10 in the variant save) of group 0x0C.
func_15_5ae2:
    ld c, a
    call func_196b
    ld a, c
    jr z, .store
    add a, $0A
.store:
    ld e, scripted_object + obj_local_32
    ld [de], a
    inc e
    ld a, $0C
    ld [de], a
    ret
    .assert $ <= $5AF5

    .org $5AF5
; Tile animation set A.
    jp func_3600
    .assert $ == $5AF8

; local_3f = 1 when item 0x41 is owned with a value of 5 or more, else 0.
    ld a, $41
    call func_1717
    jr nc, script_5aa1_item_41_short
    cp $05
    ld a, $01
    jr nc, script_5aa1_item_41_store
script_5aa1_item_41_short:
    xor a
script_5aa1_item_41_store:
    ld e, scripted_object + obj_local_3f
    ld [de], a
    ret
    .assert $ <= $5B0C

    .org $5B0C
; A class-40 object 0x84 at the controlled character (pixel bytes only).
func_15_5b0c:
    call func_3ac6
    ret nz
    ld [hl], $84
    ld de, first_character_record + obj_y
    jp func_2202
    .assert $ <= $5B1B

    .org $5B1B
; Items 0x58 and 0x49 taken.
func_15_5b1b:
    ld a, $58
    call func_1702
    ld a, $49
    jp func_1702
    .assert $ == $5B25

; The first registered object goes on with script 0B:627B.
    ld hl, script_redirect_a
    ld bc, $627B
    .inside $5B2C           ; the jump's offset
    jr func_15_5b52
    .assert $ == $5B2D

; The controlled character is sent down to row 0x68 and faces down; both
; registered objects get their new scripts.
    ld a, $0B
    ld [player_state_request], a
    ld hl, first_character_record + obj_y
    ld a, $68
    sub [hl]
    ld [player_state_request_args + 1], a
    ld l, player_object + obj_direction
    ld [hl], $02
    ld l, player_object + obj_angle
    ld [hl], $10
    ld hl, script_redirect_a
    ld bc, $62C9
    call func_15_5b52
    ld hl, script_redirect_b
    ld bc, $62DB
    .assert $ == $5B52

; The registration at HL (page, then low byte) names a record's script
; pointer: BC goes there. The record's wait counters stay as they are.
func_15_5b52:
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    jp script_hand_over
    ret                     ; the game's byte, not reached
    .assert $ == $5B59

; A class-40 object 0x4C at the caller, sub_id 4 (5B59) or 5 (5B5D).
func_15_5b59:
    ld c, $04
    .inside $5B5C           ; the jump's offset
    jr script_5aa1_object_4c
    ld c, $05
script_5aa1_object_4c:
    ld b, $4C
    jp func_24b1
    .assert $ == $5B64

; A class-C0 object 0x04 at y 0x1C, x 0x70.
func_15_5b64:
    call func_3ea7
    ret nz
    ld [hl], $04
    ld l, secondary_object + obj_y
    ld [hl], $1C
    ld l, secondary_object + obj_x
    ld [hl], $70
    ret
    .assert $ == $5B73

; Items 0x50 and 0x51 taken, then the prize 0x60/0x52 at y 0x1C, x 0x70
; (the items are gone also when no record is free).
func_15_5b73:
    ld a, $50
    call func_1702
    ld a, $51
    call func_1702
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $52
    ld l, scripted_object + obj_y
    ld [hl], $1C
    ld l, scripted_object + obj_x
    ld [hl], $70
    ret
    .assert $ == $5B8F

; The 2 x 2 block at cells 0x06/0x07/0x16/0x17 to tiles 0xE8-0xEB, then a
; sound. A full change ring skips a change and goes on.
func_15_5b8f:
    ld a, $E8
    ld c, $06
    call func_3a52
    ld a, $E9
    ld c, $07
    call func_3a52
    ld a, $EA
    ld c, $16
    call func_3a52
    ld a, $EB
    ld c, $17
    call func_3a52
    ld a, $70
    jp func_0c74
    .assert $ == $5BB0

; The same block to tiles 0xE4-0xE7, silently.
func_15_5bb0:
    ld a, $E4
    ld c, $06
    call func_3a52
    ld a, $E5
    ld c, $07
    call func_3a52
    ld a, $E6
    ld c, $16
    call func_3a52
    ld a, $E7
    ld c, $17
    jp func_3a52
    .assert $ == $5BCC

; Lock (5BCC) or unlock (5BD5) the room's exits and the item buttons.
func_15_5bcc:
    ld a, $01
script_5aa1_lock_store:
    ld [screen_exit_lock], a
    ld [items_disabled], a
    ret
    xor a
    jr script_5aa1_lock_store
    .assert $ == $5BD8

; Graphics upkeep, then a class-40 object 0x54 at the caller.
    call func_1606
    ldh a, [active_object_page]
    ld d, a
    ld b, $54
    jp func_24af
    .assert $ == $5BE3

; A jump: speed 0x28, rising at 2 pixels a frame, with its sound.
func_15_5be3:
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld l, scripted_object + obj_speed_z
    ld [hl], $00
    inc l
    ld [hl], $FE
    ld a, $53
    jp func_0c74
    .assert $ == $5BF4

; One frame of the jump under gravity 0x30; local_3d = 1 once it is down.
func_15_5bf4:
    ld c, $30
    call func_1f04
    ret nz
    ld e, scripted_object + obj_local_3d
    ld a, $01
    ld [de], a
    ret
    .assert $ == $5C00

; The fee game. Its fee index: 5 (20) once game flag 0x1A is set, else 4
; (10); local_37 = 1 when the money falls short of it. Then the game's
; progress, the talk byte and the host's state (1: play when the script
; ends).
func_15_5c00:
    ld a, $1A
    call func_30c7
    ld a, $04
    jr z, .fee
    inc a
.fee:
    ld e, scripted_object + obj_local_38
    ld [de], a
    call func_1739
    ld e, scripted_object + obj_local_37
    ld [de], a
    xor a
    ld [sequence_progress], a
    ld e, scripted_object + obj_local_31
    ld [de], a
    ld e, scripted_object + obj_state
    inc a
    ld [de], a
    ret
    .assert $ <= $5C23

    .org $5C23
; The fee paid (clamped at 0).
    ld e, scripted_object + obj_local_38
    ld a, [de]
    .inside $5C27           ; the jump's address
    jp func_1751
    .assert $ == $5C29

; The fee into the text's number.
    ld e, scripted_object + obj_local_38
    ld a, [de]
    call func_175a
    ld hl, text_number
    ld [hl], c
    inc l
    ld [hl], b
    ret
    .assert $ == $5C36

; The prize: item 0x28 with parameter 7.
func_15_5c36:
    ld a, $28
    ld c, $07
    jp func_16eb
    .assert $ == $5C3D

; The field cleared for the game.
    call func_29cc
    call func_2b57
    call func_2b8a
    jp func_3566
    .assert $ == $5C49

; The controlled character placed for the game: on the ground at y 0x40,
; x 0x60, facing left.
func_15_5c49:
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $03
    ld l, player_object + obj_y
    ld [hl], $40
    ld l, player_object + obj_x
    ld [hl], $60
    ld l, player_object + obj_z
    xor a
    ld [hl], a
    ld [player_airborne], a
    ret
    .assert $ == $5C61

; The game starts: the object 0x72 to state 2, and the target 0x54 made at
; y 0x40, x 0x40 and kept in related_object.
func_15_5c61:
    ld e, scripted_object + obj_local_39
    ld a, [de]
    call script_hopper_stop
    call func_2e08
    ret nz
    ld [hl], $54
    ld l, hittable_object + obj_y
    ld [hl], $40
    ld l, hittable_object + obj_x
    ld [hl], $40
    ld e, scripted_object + obj_related_object
    ld a, hittable_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ <= $5C80

    .org $5C80

; The game over: the class-80 records cleared (which takes D), the object
; 0x72 made again at y 0x40, x 0x40, and the host moved onto it.
func_15_5c80:
    call func_3578
    ldh a, [active_object_page]
    ld d, a
    ld bc, $4040
    call func_15_5c9e
    ret nz
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld e, scripted_object + obj_y
    ld [de], a
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld e, scripted_object + obj_x
    ld [de], a
    ret
    .assert $ <= $5C9B

    .org $5C9B
; The object 0x72 at y 0x40, x 0x50.
func_15_5c9b:
    ld bc, $4050
    .assert $ == $5C9E

; The object 0x72 at y B, x C, its page in local_39: Z and A = 0; NZ when
; no record is free.
func_15_5c9e:
    call func_3ac6
    ret nz
    ld [hl], $72
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
    ld e, scripted_object + obj_local_39
    ld a, h
    ld [de], a
    xor a
    ret
    .assert $ == $5CB0

; Lend the item buttons: the low nibble of A on the first, the high one on
; the second; the items there go to free entries of the list, which the
; two record bytes remember. Item 0x0C fills both buttons, so it is saved
; from the first one only.
func_15_5cb0:
    ldh [hram_temp + 1], a
    ld hl, hud_refresh_flags
    ld [hl], $FF
    ld hl, item_list
    and $0F
    call func_15_5cdc
    ld e, low(lent_item_first_entry)
    call func_15_5cdf
    ld hl, item_list + 1
    ldh a, [hram_temp + 1]
    swap a
    and $0F
    call func_15_5cdc
    ld e, low(lent_item_second_entry)
    ld a, b
    cp $0C
    call nz, func_15_5cdf
    jp func_2372
    .assert $ <= $5CDC

    .org $5CDC
; B = the entry at HL, which becomes A.
func_15_5cdc:
    ld b, [hl]
    ld [hl], a
    ret
    .assert $ == $5CDF

; B into the first zero entry after the buttons; its low address byte into
; the room byte of low address E. The search steps in free room, at
; free_entry_step, where it ends with the list.
func_15_5cdf:
    ld hl, item_list + 2
.search:
    ld a, [hl]
    and a
    jr z, .found
    jp free_entry_step
.found:
    ld [hl], b
    ld a, l
    ld h, high(room_vars)
    ld l, e
    ld [hl], a
    ret
    .assert $ == $5CF0

    .org $5CF7
; Give the buttons back from the entries the record bytes name. A record
; byte that names no entry after the buttons names nothing.
    ld a, $FF
    ld [hud_refresh_flags], a
    ld h, high(item_list)
    ld de, lent_item_first_entry
    ld c, low(item_list)
    call func_15_5d12
    dec e
    inc c
    call func_15_5d12
    jp func_237a
    .assert $ <= $5D12

    .org $5D12
; One button back: the item of the entry whose low byte is at DE (page H)
; moves to the button of low byte C; item 0x0C fills the next entry too.
; The record byte's bound is in free room, at lent_item_entry.
func_15_5d12:
    call lent_item_entry
    ret nc
    ld a, [hl]
    ld [hl], $00
    ld l, c
    ld [hl+], a
    cp $0C
    ret nz
    ld [hl], a
    ret
    .assert $ == $5D20

; Walking orders: sense 1 (5D20) or 0xFF (5D29) with state 4, or state 5
; alone (5D32); each then sets the frame count and a new order number.
func_15_5d20:
    ld a, $01
    ld [walk_order_sense], a
    ld a, $04
    jr script_5aa1_order_state
func_15_5d29:
    ld a, $FF
    ld [walk_order_sense], a
    ld a, $04
    jr script_5aa1_order_state
    ld a, $05
script_5aa1_order_state:
    ld [walk_order_state], a
    ld a, $09
    ld [walk_order_frames], a
    ld hl, walk_order_number
    inc [hl]
    ret
    .assert $ <= $5D45

    .org $5D45
; A small jump of the caller.
func_15_5d45:
    ld h, d
    ld l, scripted_object + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FE
    ld l, scripted_object + obj_z_fraction
    ld [hl], $01
    ret
    .assert $ <= $5D54

    .org $5D54
; room_vars byte 1 = how far the event has come: 3 with bit 7 of this
; room's flag byte, 2 with bit 7 of room 0x81's, 1 with bit 5 of this
; room's, else 0.
func_15_5d54:
    call func_1956
    ld b, a
    ld c, $03
    bit 7, b
    jr nz, .store
    ld a, [room_flags + $81]
    dec c
    bit 7, a
    jr nz, .store
    dec c
    bit 5, b
    jr nz, .store
    dec c
.store:
    ld a, c
    ld [room_vars + 1], a
    ret
    .assert $ <= $5D74

    .org $5D74
; Freeze the game but for the caller, after asking for player state 0x0E
; (5D74); the far-called entry 5D79 only freezes.
func_15_5d74:
    ld a, $0E
    ld [player_state_request], a
    ld a, $01
    ld [cutscene_active], a
    ld [side_object_pause], a
    ld a, $FF
    ld [freeze_flags], a
    jp func_26ac
    .assert $ == $5D89

func_15_5d89:
    ld a, $11
    ld [screen_exit_lock], a
    ld [freeze_flags], a
    ret
    .assert $ == $5D92

; The exits open again; the freeze stays for the script to lift.
func_15_5d92:
    xor a
    ld [screen_exit_lock], a
    ld [toggle_flags + 1], a
    ret
    .assert $ == $5D9A

; The class-00 records 3 of pages D7-DB hidden.
func_15_5d9a:
    ld h, $D7
.record:
    ld l, player_object + obj_id
    ld a, [hl]
    sub $03
    jr nz, .next
    ld l, player_object + obj_draw_flags
    ld [hl], a
    ld l, player_object + obj_reaction_flags
    set 5, [hl]
.next:
    inc h
    ld a, h
    cp $DC
    jr nz, .record
    ret
    .assert $ == $5DB1

func_15_5db1:
    ld a, $02
    ld [unique_object_page], a
    ret
    .assert $ == $5DB7

; Room 0xCB of group 0 marked; the unique object and the second character
; let go.
func_15_5db7:
    ld hl, room_flags + $CB
    set 7, [hl]
    xor a
    ld [unique_object_page], a
    ld [second_character_state], a
    ret
    .assert $ == $5DC4

; The award: 30 points and one more award counted, then one prize at y 0x48,
; x 0x28. In a room without bit 5 the first prize; at the eighth award an
; untaken rare prize (and game flag 0x14), or the second prize when all are
; taken; else the second prize or, for a draw of 0x60 up, the third.
func_15_5dc4:
    ld a, $1E
    call func_17fa
    ld hl, prize_award_count
    call func_0245
    call func_1956
    bit 5, a
    jr z, .first
    ld a, [prize_award_count]
    cp $08
    jr z, .rare
    call func_041a
    cp $60
    jr nc, script_5aa1_third_prize
.second:
    ld bc, $3402
    jr script_5aa1_prize
.first:
    ld bc, $1702
    jr script_5aa1_prize
.rare:
    call func_15_5e20
    jr c, .second
    ld c, $03
    call func_2709
    call z, func_15_5e0a
    ld a, $14
    jp func_30cd
    .assert $ == $5E00

; Prize 0x60, sub_id B, param C.
script_5aa1_prize:
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    .assert $ == $5E0A

; The class-40 record of page H to y 0x48, x 0x28.
func_15_5e0a:
    ld l, scripted_object + obj_y
    ld [hl], $48
    ld l, scripted_object + obj_x
    ld [hl], $28
    ret

; The third prize: 0x6B/0x09, its param one up.
script_5aa1_third_prize:
    call func_3ac6
    ret nz
    ld [hl], $6B
    inc l
    ld [hl], $09
    inc l
    inc [hl]
    jr func_15_5e0a
    .assert $ == $5E20

; B = a random entry of the rare prizes' list whose exchange flag is clear,
; the search starting at a random place and wrapping; B = 0x80 and carry
; when every one is taken. A and the flags go back unchanged to a far
; caller, which reads B alone.
func_15_5e20:
    call func_041a
    and $03
    ld c, a
    ld e, $04
.try:
    ld b, $00
    ld hl, script_5aa1_rare_prizes
    add hl, bc
    ld a, [hl]
    ld b, a
    ld hl, exchange_flags
    call func_0205
    ret z
    ld a, c
    inc a
    and $03
    ld c, a
    dec e
    jr nz, .try
    ld b, $80
    scf
    ret
    .assert $ <= $5E4A

    .org $5E4A
; The bits of exchange_flags of the rare prizes.
script_5aa1_rare_prizes:
    .inside $5E4D           ; the last entry
    .db $3E, $3D, $1F, $1A

; A class-C0 object 0x0E that trails the caller, at its place.
    call func_3ea7
    ret nz
    ld [hl], $0E
    ld l, secondary_object + obj_related_object
    ld [hl], scripted_object
    inc l
    ld [hl], d
    jp func_21fd
    .assert $ == $5E5D

; A class-40 object 0x6E at the controlled character's y and x.
func_15_5e5d:
    call func_3ac6
    ret nz
    ld [hl], $6E
    ld l, scripted_object + obj_y
    ld a, [first_character_record + obj_y]
    ld [hl+], a
    inc l
    ld a, [first_character_record + obj_x]
    ld [hl], a
    ret
    .assert $ == $5E6F

; Player state 8, and the controlled character set down.
    call func_29f4
    .inside $5E74           ; the jump's address
    jp func_29d3
    .assert $ == $5E75

; The two walkers 0x30: sub_id 0x10 at y 0x30, x 0xA8, and 0x11 at y 0x34,
; x 0xB8, each made whether or not the other was.
    ld bc, $30A8
    ld e, $10
    call func_15_5e82
    ld bc, $34B8
    ld e, $11
    .assert $ == $5E82

; A walker 0x30 of sub_id E at y B, x C.
func_15_5e82:
    call func_3ac6
    ret nz
    ld [hl], $30
    inc l
    ld [hl], e
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
    ret
    .assert $ == $5E91

; The second character's jump in its scene.
func_15_5e91:
    ld hl, second_character_record + obj_speed_z
    ld [hl], $C0
    inc l
    ld [hl], $FE
    ld l, player_object + obj_local_3f
    ld [hl], $0B
    ld l, player_object + obj_param
    ld [hl], $03
    ld l, player_object + obj_attributes
    ld [hl], $09
    ret
    .assert $ == $5EA6

; ---------------------------------------------------------------------------
; Tails in the free room at the end of the bank: the bounds of the lend's
; search and of the give-back do not fit in their routines.
    .org $7F00

; The step of func_15_5cdf's search, up to the list's last entry. With no
; entry free, nothing is saved (record byte 0) and the item stays on its
; button, so the full list is not written.
free_entry_step:
    inc hl
    ld a, l
    cp low(item_list + 18)
    jp nz, func_15_5cdf.search
    ld h, high(room_vars)
    ld l, e
    ld [hl], 0
    ld a, e
    cp low(lent_item_first_entry)
    jr z, .first_button
    ld hl, item_list + 1
    ld [hl], b
    ret
; The first button's item found no entry, so the second's would find none:
; the lend ends here. The second button keeps its item (a 0x0C too, which
; stands on both), and its record byte names nothing.
.first_button:
    ld hl, item_list
    ld [hl], b
    xor a
    ld [lent_item_second_entry], a
    add sp, 2                   ; not back into the lend
    jp func_2372

; L = the record byte at DE; carry when it names an entry after the
; buttons (0x82-0x91), for only those are given back.
lent_item_entry:
    ld a, [de]
    ld l, a
    sub low(item_list + 2)
    cp 16
    ret

; The page local_39 keeps is the object 0x72 only while it holds one: with
; no record free when it was to be made, local_39 still holds 0 (page 0,
; the cartridge's registers) or the page of the one a game before deleted,
; which another object may have taken. Its state 2 is written only there.
; In the bank's free room.
    .org $7D16
script_hopper_stop:
    ld h, a
    ld l, scripted_object + obj_id
    ld a, [hl]
    cp $72
    ret nz
    ld l, scripted_object + obj_state
    ld [hl], $02
    ret
    .assert $ == $7D22

; The hand-over writes only while the registration names the script
; pointer of a record that is still an object 0x30, the one that registers:
; a registration never made holds what the bytes held before (page 0, the
; cartridge's registers, or another room's values), and the object deletes
; itself at its script's end. A = H = the page. In the bank's free room.
script_hand_over:
    sub high(object_records)
    cp high(object_records_end) - high(object_records)
    ret nc
    ld a, l
    cp scripted_object + obj_script_pointer
    ret nz
    ld l, scripted_object + obj_id
    ld a, [hl]
    ld l, scripted_object + obj_script_pointer
    cp $30
    ret nz
    ld [hl], c
    inc hl
    ld [hl], b
    ret
    .assert $ == $7D37

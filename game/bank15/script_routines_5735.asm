; Routines that object scripts call (script commands E0 and E1) for the
; scenes of the scripted objects 0x22-0x41, the meeting chain, and the
; shared flag-and-message script. They run with D = the calling record's
; page and return to the script interpreter, which drops A, the flags and
; the other registers: every answer is left in RAM for the script's next
; command. A few heads have no translation and hand over to the translated
; code at their first jump or call.
    .include "shared_names.inc"

    .bank $15

; ---------------------------------------------------------------------------
; Object 0x22
; ---------------------------------------------------------------------------

; Text A of group 0x17; its second version (A + 0x1B, in 8 bits) in the
; variant game.
    .org $5735
func_15_5735:
    ld c, a
    call func_196b
    jr z, .open
    ld a, c
    add a, $1B
    ld c, a
.open:
    ld b, $17
    jp func_184b
    .assert $ == $5744

; local_3f = 1 when bit 4 (5744) or bit 3 (5748) of local_3e is set, else 0.
func_15_5744:
    .inside $5745           ; the mask
    ld a, $10
    jr script_routines_5735_local3e_bit
    .assert $ == $5748
script_routines_5735_local3e_bit3:
    ld a, $08
script_routines_5735_local3e_bit:
    ld b, a
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld e, scripted_object + obj_local_3f
    and b
    jr z, .store
    ld a, $01
.store:
    ld [de], a
    ret
    .assert $ == $5757

; room_vars byte 0 = 1 when the player-side record 0xD600 is id 5, no item
; state is forced and it touches the caller. Never cleared here.
func_15_5757:
    ld a, [player_side_records + obj_id]
    cp $05
    ret nz
    ld a, [forced_item_state]
    and a
    ret nz
    call func_1bf4
    ret nc
    ld a, $01
    ld [room_vars], a
    ret
    .assert $ == $576C

; Sub-id 4 in the variant game only: object 0xB3 sub-id 4, without a place
; (it ends its script in its first frame).
func_15_576c:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $04
    ret nz
    call func_196b
    ret z
    call func_3ac6
    ret nz
    ld [hl], $B3
    inc l
    ld [hl], $04
    ret
    .assert $ <= $5788

; The ring of eight secondary objects 0x53 round the record whose page the
; caller keeps in its related_object (the object 0x50 it made).
    .org $5788
func_15_5788:
    ld e, scripted_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld l, scripted_object + obj_y
    ld b, [hl]
    ld l, scripted_object + obj_x
    ld c, [hl]
    ld a, $6E
    jp func_291f
    .assert $ == $5797

; Object 0x50 with param 0 (5797, run by the interpreter up to its jump) or
; param 1 (579B), its sub_id the caller's param, at y 0x18, x 0x70; the
; caller keeps its page. Nothing at all when no record is free.
script_spawn_id50_param0:
    ld b, $00
    .inside $579A           ; the jump's offset
    jr script_routines_5735_spawn_id50
    .assert $ == $579B
script_routines_5735_spawn_id50_param1:
    ld b, $01
script_routines_5735_spawn_id50:
    call func_3ac6
    ret nz
    ld [hl], $50
    inc l
    ld e, scripted_object + obj_param
    ld a, [de]
    ld [hl+], a
    ld [hl], b
    ld l, scripted_object + obj_y
    ld [hl], $18
    ld l, scripted_object + obj_x
    ld [hl], $70
    ld e, scripted_object + obj_related_object + 1
    ld a, h
    ld [de], a
    ret
    .assert $ == $57B6

; local_3f from the bits of item 0x07's variants below bit 7: 0 unless four
; are set; then 1 in room 0xF5, else 2.
func_15_57b6:
    ld h, d
    ld l, scripted_object + obj_local_3f
    ld [hl], $00
    ld a, [item_07_variants]
    add a, a
    call func_0176
    cp $04
    ret nz
    inc [hl]
    ld a, [room_index]
    cp $F5
    ret z
    inc [hl]
    ret
    .assert $ == $57CE

; ---------------------------------------------------------------------------
; Single routines of further objects
; ---------------------------------------------------------------------------

; local_3c = bit 6 of the flag byte of room 0xB6 in group 5, whatever the
; current room.
func_15_57ce:
    ld a, $05
    ld b, $B6
    call func_1963
    ld e, scripted_object + obj_local_3c
    bit 6, a
    ld a, $00
    jr z, .store
    inc a
.store:
    ld [de], a
    ret
    .assert $ == $57E0

; The talk is over: the controlled character may be hit again.
func_15_57e0:
    xor a
    ld [first_character_record + obj_invincible_counter], a
    ret
    .assert $ == $57E5

; ---------------------------------------------------------------------------
; Object 0x27
; ---------------------------------------------------------------------------

; Animation 4, and the effect 0x9F 0x10 above and 4 left of the caller.
func_15_57e5:
    ld a, $04
    call func_25cb
    ld a, $40
    ld b, $F0
    ld c, $FC
    jp func_2727
    .assert $ == $57F3

; A step; local_36 = 1 once the record 0xD000 is less than 0x10 away (the
; two distances added).
func_15_57f3:
    call func_1fdb
    ld c, $10
    call func_1f60
    ret nc
    ld e, scripted_object + obj_local_36
    ld a, $01
    ld [de], a
    ret
    .assert $ == $5802

; A step while the rows differ; on the character's row local_36 = 1 and
; no step.
func_15_5802:
    ld e, scripted_object + obj_y
    ld a, [de]
    ld hl, first_character_record + obj_y
    cp [hl]
    jp nz, func_1fdb
    ld e, scripted_object + obj_local_36
    ld a, $01
    ld [de], a
    ret
    .assert $ == $5812

; A step; local_36 = 0 when it ends on row A. A speed that steps over the
; row never ends the walk.
func_15_5812:
    push af
    call func_1fdb
    pop bc
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    sub b
    ret nz
    ld l, scripted_object + obj_local_36
    ld [hl], a
    ret
    .assert $ == $5821

; room_vars byte 0 = 0, 1 with bit 1 of item 0x40's bits, 2 when game flag
; 0x30 is set as well (the flag alone counts for nothing).
func_15_5821:
    ld b, $00
    ld a, [item_40_bits]
    bit 1, a
    jr z, .store
    inc b
    ld a, $30
    call func_30c7
    jr z, .store
    inc b
.store:
    ld a, b
    ld [room_vars], a
    ret
    .assert $ == $5838

; A step, then the jump's fall with gravity 0x10.
func_15_5838:
    call func_1fdb
    ld c, $10
    .inside $583E           ; the jump's address
    jp func_1f04
    .assert $ == $5840

; Face down (0x10) when above the character's row, else up.
script_routines_5735_face_row:
    ld e, scripted_object + obj_y
    ld a, [de]
    ld hl, first_character_record + obj_y
    cp [hl]
    ld a, $10
    jr c, .store
    xor a
.store:
    ld e, scripted_object + obj_angle
    ld [de], a
    ret
    .assert $ == $5850

; Object 0x28: text of group 0x43 by sub_id. The table's first byte is the
; jump's last; sub_id 0 never asks.
func_15_5850:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, group43_entry_table
    rst $10
    ld c, [hl]
    ld b, $43
    jp func_184b
    .assert $ == $585D
group43_entry_table equ $585C
    .db $02, $03, $03, $04, $05, $06, $07, $08, $08
    .assert $ == $5866

; ---------------------------------------------------------------------------
; The meeting chain
; ---------------------------------------------------------------------------

; The stage of the chain = A. Run by the interpreter.
script_set_c6db:
    ld hl, cast_stage_next
    ld [hl], a
    ret
    .assert $ == $586B

; Bit A of the meetings held. Run by the interpreter up to the bit set.
script_set_c6dc_bit:
    .inside $586C           ; the address
    ld hl, meeting_event_bits
    jp func_020e
    .assert $ == $5871

; local_3b = 1 when meeting A was held, else 0.
script_routines_5735_meeting_held:
    ld hl, meeting_event_bits
    call func_0205
    ld e, scripted_object + obj_local_3b
    ld a, $00
    jr z, .store
    inc a
.store:
    ld [de], a
    ret
    .assert $ == $5880

; local_3c = 0 when the money reaches amount A, else 1. Nothing is paid.
func_15_5880:
    call func_1739
    ld e, scripted_object + obj_local_3c
    ld [de], a
    ret
    .assert $ == $5887

; The chain's points + A, in 8 bits.
func_15_5887:
    ld hl, meeting_points
    add a, [hl]
    ld [hl], a
    ret
    .assert $ == $588D

; The first points: 1-3 from the low nibbles of the second name, added in 8
; bits up to its end byte 0.
func_15_588d:
    ld hl, second_name
    ld b, $00
.next:
    ld a, [hl+]
    and a
    jr z, .sum
    and $0F
    add a, b
    ld b, a
    jr .next
.sum:
    ld a, b
.threes:
    sub $03
    jr nc, .threes
    add a, $04
    ld [meeting_points], a
    ret
    .assert $ == $58A7

; The subscreen of kind 7. Run by the interpreter up to its jump.
script_open_menu7:
    ld a, $07
    .inside $58AA           ; the jump's address
    jp func_1a76
    .assert $ == $58AC

; ---------------------------------------------------------------------------
; Object 0x30
; ---------------------------------------------------------------------------

; The caller's script pointer as the first (58AC) or the second (58B1)
; redirection address, page first.
script_routines_5735_redirect_a:
    ld hl, script_redirect_a
    jr script_routines_5735_redirect
    .assert $ == $58B1
func_15_58b1:
    ld hl, script_redirect_b
script_routines_5735_redirect:
    ld [hl], d
    inc l
    ld [hl], scripted_object + obj_script_pointer
    ret
    .assert $ == $58B9

; The character's next state argument 0x10, and it faces left.
func_15_58b9:
    ld a, $10
    ld [player_state_request_args], a
    ld a, $03
    ld [first_character_record + obj_direction], a
    ret
    .assert $ == $58C4

; On the character's row (58C4), or eight pixels above it (58CB).
func_15_58c4:
    ld a, [first_character_record + obj_y]
    ld e, scripted_object + obj_y
    ld [de], a
    ret
    .assert $ == $58CB
func_15_58cb:
    ld a, [first_character_record + obj_y]
    sub $08
    ld e, scripted_object + obj_y
    ld [de], a
    ret
    .assert $ == $58D4

; counter2 = room_vars byte 1 - 14 (58D4) or + 14 (58DC) - x, in 8 bits.
func_15_58d4:
    ld e, scripted_object + obj_x
    ld a, [de]
    ld b, a
    ld c, $F2
    jr script_routines_5735_walk_frames
    .assert $ == $58DC
func_15_58dc:
    ld e, scripted_object + obj_x
    ld a, [de]
    ld b, a
    ld c, $0E
script_routines_5735_walk_frames:
    ld a, [room_vars + 1]
    add a, c
    sub b
    ld e, scripted_object + obj_counter2
    ld [de], a
    ret
    .assert $ == $58EB

; Item 0x1E, which takes no parameter. Run by the interpreter.
script_give_item1e:
    ld a, $1E
    .inside $58EF           ; the jump's address
    jp func_16eb
    .assert $ == $58F0

; ---------------------------------------------------------------------------
; The shared flag-and-message script (K = local_3e)
; ---------------------------------------------------------------------------

; local_3f = 1 when game flag 0x64 + K is set; a clear flag writes nothing.
; Run by the interpreter up to the flag test; it comes back translated.
script_test_flag_local3e:
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld a, [hl]
    add a, $64
    call func_30c7
script_routines_5735_flag_tested:
    ret z
    ld e, scripted_object + obj_local_3f
    ld a, $01
    ld [de], a
    ret
    .assert $ == $5900

; Game flag 0x64 + K, and the code service 0 with argument 3 for K.
func_15_5900:
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld a, [hl]
    add a, $64
    call func_30cd
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld [item_scratch], a
    ld bc, $0003
    call func_19f4
    ret
    .assert $ == $5916

; Message K * 6 + A of group 0x53, the group set first (5916) or kept
; (591D); all in 8 bits.
func_15_5916:
    ld b, a
    ld a, $53
    call func_24f5
    ld a, b
    .assert $ == $591D
func_15_591d:
    ld b, a
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld a, [hl]
    add a, [hl]
    add a, [hl]
    add a, a
    add a, b
    ld l, scripted_object + obj_local_32
    ld [hl], a
    ret
    .assert $ <= $592C

; ---------------------------------------------------------------------------
; Object 0x30, sub-id 38
; ---------------------------------------------------------------------------

; room_vars byte 0 = the rank of the tiles turned to 0xF2 (bounds 1, 0x14,
; 0x32, 0x5A and 0x64, each exclusive), and the count as text numbers: tens
; and ones in BCD, then hundreds.
    .org $592C
func_15_592c:
    ld a, [tile_f2_change_count]
    ld b, $00
    and a
    jr z, .rank
    inc b
    cp $14
    jr c, .rank
    inc b
    cp $32
    jr c, .rank
    inc b
    cp $5A
    jr c, .rank
    inc b
    cp $64
    jr c, .rank
    inc b
.rank:
    ld hl, room_vars
    ld [hl], b
    call func_0259
    ld e, a
    ld a, c
    swap a
    or e
    ld [text_number], a
    ld a, b
    ld [text_number + 1], a
    ret
    .assert $ == $595D

; The prize 0x60 at the character, its local_38 0x37 | 0x40. Run by the
; interpreter up to its jump.
script_spawn_drop_b37:
    ld bc, $3700
    jp func_26fb
    .assert $ == $5963

; The subscreen of kind 9. Run by the interpreter up to its jump.
script_open_menu9:
    ld a, $09
    jp func_1a76
    .assert $ == $5968

; counter2 = x / 2 + 0x10.
func_15_5968:
    ld e, scripted_object + obj_x
    ld a, [de]
    srl a
    add a, $10
    ld e, scripted_object + obj_counter2
    ld [de], a
    ret
    .assert $ == $5973

; Object 0x31: local_37 = 0, and item 0x46 taken away.
func_15_5973:
    xor a
    ld e, scripted_object + obj_local_37
    ld [de], a
    ld a, $46
    jp func_1702
    .assert $ == $597C

; Object 0x76 starts again as sub-id 1, with music 0x27.
func_15_597c:
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld [hl], $01
    ld l, scripted_object + obj_state
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, $27
    ld [music_playing], a
    jp func_0c74
    .assert $ == $598E

; The chain's points + A, as 5887.
func_15_598e:
    ld hl, meeting_points
    add a, [hl]
    ld [hl], a
    ret
    .assert $ == $5994

; local_3c = 0 when the money reaches amount A, else 1, as 5880.
func_15_5994:
    call func_1739
    ld e, scripted_object + obj_local_3c
    ld [de], a
    ret
    .assert $ == $599B

; The answer = A + the option chosen last (599B), or A (599F).
func_15_599b:
    ld hl, text_choice_result
    add a, [hl]
script_routines_5735_answer:
    ld [meeting_answer], a
    ret
    .assert $ == $59A3

; Sound 0x38 for answer 0, else 0x4A.
func_15_59a3:
    ld a, [meeting_answer]
    and a
    jr nz, .other
    ld a, $38
    jp func_0c74
.other:
    ld a, $4A
    .inside $59B1           ; the jump's address
    jp func_0c74
    .assert $ == $59B3

; Item 0x29 with parameter 0x40 (59B3) or 4 (59B7, run by the interpreter
; up to the item service), item 0x28 with parameter A (59BE, the same).
script_routines_5735_item29_p40:
    ld c, $40
    jr script_routines_5735_item29
    .assert $ == $59B7
script_give_item29_p4:
    ld c, $04
script_routines_5735_item29:
    ld a, $29
    jp func_16eb
    .assert $ == $59BE
script_give_item28:
    ld c, a
    ld a, $28
    jp func_16eb
    .assert $ == $59C4

; Text numbers 3 for item 0x2C at level 1, else 5, and 0. Run by the
; interpreter up to its branch; the store is translated.
script_text_param_3_or_5:
    ld b, $05
    ld a, [item_2c_level]
    dec a
    jr nz, .store
    ld b, $03
.store:
    ld a, b
    ld [text_number], a
    xor a
    ld [text_number + 1], a
    ret
    .assert $ == $59D7

; ---------------------------------------------------------------------------
; Objects 0x40 and 0x41
; ---------------------------------------------------------------------------

; Text of group 0x3A by sub_id * 2 + A. The table's first two bytes are the
; jump's address; the scripts read from index 2 on.
func_15_59d7:
    ld b, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    add a, b
    ld hl, group3a_entry_table
    rst $10
    ld c, [hl]
    ld b, $3A
    jp func_184b
    .assert $ == $59E7
group3a_entry_table equ $59E5
    .db $00, $01
group3a_entry_table_4:
    .db $02, $03, $04, $05, $06, $07, $08, $08, $09, $09
    .assert $ == $59F3

; A step of the jump with gravity 0x30; local_3d = 1 on landing.
script_routines_5735_jump_step:
    ld c, $30
    call func_1f04
    ret nz
    ld e, scripted_object + obj_local_3d
    ld a, $01
    ld [de], a
    ret
    .assert $ == $59FF

; Tile A on row 0, in the caller's column.
func_15_59ff:
    ld b, a
    ld e, scripted_object + obj_x
    ld a, [de]
    and $F0
    swap a
    ld c, a
    ld a, b
    jp func_3a52
    .assert $ == $5A0C

; Game flag 0x13, the room change below and sound 0x8D.
func_15_5a0c:
    ld a, $13
    call func_30cd
    ld hl, scene_warp_request
    call func_1970
    ld a, $8D
    jp func_0c74
    .assert $ == $5A1C
; warp_dest_group, warp_dest_room, warp_transition, warp_dest_position,
; warp_pending.
scene_warp_request:
    .db $81, $74, $00, $42, $83
    .assert $ == $5A21

; The companion: object 0x40 sub-id 0x0C at y 0x28, x 0x78.
func_15_5a21:
    call func_3ac6
    ret nz
    ld [hl], $40
    inc l
    ld [hl], $0C
    ld l, scripted_object + obj_y
    ld [hl], $28
    ld l, scripted_object + obj_x
    ld [hl], $78
    ret
    .assert $ == $5A33

; Object 0xB8 sub-id 3 at y 0x88, x 0x50.
func_15_5a33:
    call func_3ac6
    ret nz
    ld [hl], $B8
    inc l
    ld [hl], $03
    ld l, scripted_object + obj_y
    ld [hl], $88
    ld l, scripted_object + obj_x
    ld [hl], $50
    ret
    .assert $ == $5A45

; The recorded walk below. Run by the interpreter up to its jump.
script_play_input_list:
    ld a, $15
    ld hl, scene_input_list
    jp func_2964
    .assert $ == $5A4D
; [frames, little-endian, bit 15 = end][input]: Right, nothing, Up, nothing.
scene_input_list:
    .db $50, $00, $10
    .db $04, $00, $00
    .db $20, $00, $40
    .db $08, $00
scene_input_list_11:
    .db $00
    .db $FF, $FF
    .assert $ == $5A5B

; The controlled character (5A5B) or the caller (5A61) hidden.
script_routines_5735_hide_character:
    ld hl, first_character_record + obj_draw_flags
    res 7, [hl]
    ret
    .assert $ == $5A61
func_15_5a61:
    ld h, d
    ld l, scripted_object + obj_draw_flags
    res 7, [hl]
    ret
    .assert $ == $5A67

; The character's state 8 with argument 0, facing right.
func_15_5a67:
    call func_29f4
    ld a, $01
    ld [first_character_record + obj_direction], a
    ret
    .assert $ == $5A70

; local_39 by the side of the character: with d = x - the character's x,
; nothing unless d is -12 ... +11 and the character's y is 0x38 or more;
; then 1 when d - the character's x does not borrow, else 2.
func_15_5a70:
    ld a, [first_character_record + obj_x]
    ld b, a
    ld e, scripted_object + obj_x
    ld a, [de]
    sub b
    ld c, a
    add a, $0C
    cp $18
    ret nc
    ld a, [first_character_record + obj_y]
    cp $38
    ret c
    ld a, c
    sub b
    sbc a, a
    and $01
    inc a
    ld e, scripted_object + obj_local_39
    ld [de], a
    ret
    .assert $ == $5A8E

; local_39 = 1 when the second amount holds 0777 (BCD, low byte first),
; else 0.
func_15_5a8e:
    ld e, scripted_object + obj_local_39
    xor a
    ld [de], a
    ld hl, second_bcd_amount
    ld a, [hl+]
    cp $77
    ret nz
    ld a, [hl]
    cp $07
    ret nz
    ld a, $01
    ld [de], a
    ret
    .assert $ == $5AA1

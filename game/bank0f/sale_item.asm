; Id 0xCE, an item for sale at a fixed spot, and (sub_id 0x80) the sprite
; that shows its goods with the graphics of one background metatile. The
; item asks its question on an action-button press, then checks the money,
; whether the goods can still be taken, and sells.
    .include "shared_names.inc"
    .bank $0F

    .org $7400
func_0f_7400:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7404
    .dw sale_item_setup, sale_item_wait, sale_item_dialogue
    .assert $ == $740A

; Both kinds keep running under an open text box.
sale_item_setup:
    ld a, 1
    ld [de], a
    call func_26ac
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 6
    jr nz, .kind
    ld a, [second_character_record + obj_enabled]
    and a
    jr z, .bit
    ld a, [second_character_record + obj_id]
    cp $0D
    jp z, func_3ad9
.bit:
    ld a, [item_40_bits]
    bit 3, a
    jp z, func_3ad9
.kind:
    ld a, [de]
    rla
    jr c, sale_item_tile_setup
    ld a, [de]
    and a
    jr z, .level
    cp 3
    jr z, .level
    cp 6
    jr nz, .place
; The first of a group of three moves to the member for the item level.
.level:
    ld a, [item_01_level]
    and a
    jr z, .price
    dec a
    ld b, a
    ld a, [de]
    add a, b
    ld [de], a
.price:
    ld a, [de]
    ld hl, sale_item_printed_prices
    rst $18
    ld a, [hl+]
    ld [text_number], a
    ld a, [hl]
    ld [text_number + 1], a
.place:
    ld h, d
    ld l, scripted_object + obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl], a
    call func_15e9
    call func_2070
    call sale_item_cell_tile
    call func_1e15
    ld e, scripted_object + obj_local_31
    call func_1af2
    call func_3ac6
    ret nz                  ; no free record: no tile sprite
    ld [hl], $CE
    inc l
    ld [hl], $80
    ld l, scripted_object + obj_script_pointer
    ld [hl], d
    jp func_21fd
    .assert $ <= $7492

; Placed just past the item's own code so the state table stays put.
sale_item_tile_setup:
    ld a, [map_group]
    and a
    ld a, $C4
    jr z, .metatile
    ld a, $20
.metatile:
    call func_22f6
    ld a, 5
    call func_25cb
    jp func_1e15
    .assert $ <= $7492

    .org $7492
sale_item_wait:
    ld a, [screen_transition]
    and $0E
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rla
    jr nc, .item
; The tile sprite rides on its item, raised by the item's pose.
    ld e, scripted_object + obj_script_pointer
    ld a, [de]
    ld h, a
    ld l, scripted_object + obj_draw_flags
    ld a, [hl]
    ld e, l
    ld [de], a
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    ld bc, sale_item_tile_raise
    call func_006d
    ld l, scripted_object + obj_y
    ld a, [bc]
    add a, [hl]
    ld e, l
    ld [de], a
    ret
.item:
    call func_229b
    call func_25b8
    ld c, $20
    call func_1f60
    ld e, scripted_object + obj_local_39
    jr c, .near
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld a, 3
    jp func_25cb
.near:
    ld a, [de]
    and a
    jr nz, .press
    inc a
    ld [de], a
    jp func_25cb
.press:
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    call func_239b
    ld a, 2
    call func_25cb
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld bc, sale_item_questions
    call func_006d
    ld a, [bc]
    ld c, a
    ld b, $45
    jp func_1847
    .assert $ <= $74F7

    .org $74F7
; An answer is pending only after the question; every later text leaves
; 0xFF there, so its closing ends the dialogue.
sale_item_dialogue:
    call func_25b8
    ld a, [text_box_open]
    and $7F
    ret nz
    ld hl, text_choice_result
    ld a, [hl]
    bit 7, a
    jr z, .answer
    ld [hl], $FF
    xor a
    ld [text_box_open], a
    ld e, scripted_object + obj_local_31
    ld [de], a
    ld e, scripted_object + obj_state
    inc a
    ld [de], a
    ld a, 4
    jp func_25cb
.answer:
    and a
    ld bc, $4506
    jp nz, func_184b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, sale_item_price_indexes
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_38
    ld [de], a
    call func_1739
    ld bc, $4507
    jp nz, func_184b
; The money comes first: too little of it is all the buyer hears.
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, sale_item_goods
    rst $18
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    cp $03
    jr z, .capacity
    cp $20
    jr z, .cap
    call func_1717
    jr c, .refused
    jr .sell
.capacity:
    ld a, [item_03_count]
    ld hl, item_03_capacity
    cp [hl]
    jr z, .refused
    jr .sell
.cap:
    ld a, [counter_capacity_level]
    ld hl, sale_item_counter_caps - 1
    rst $10
    ld a, [hl]
    ld hl, item_20_24_counts
    cp [hl]
    jr z, .refused
.sell:
    ld a, b
    call func_16eb
    ld e, scripted_object + obj_local_38
    ld a, [de]
    call func_1751
    ld a, $5E
    call func_0c74
    ld bc, $4505
    jp func_184b
.refused:
    ld bc, $4508
    jp func_184b
    .assert $ <= $758B

    .org $758B
; Caps of item 0x20's count by counter_capacity_level 1-3.
sale_item_counter_caps:
    .db $20, $50, $99
; Question text entries (group 0x45) by sub_id.
sale_item_questions:
    .db $09, $09, $09, $0B, $0B, $0B, $02, $02, $02, $0D, $0C
; The tile sprite's rise by the item's anim_param.
sale_item_tile_raise:
    .db $00, $F8, $F5
; Price indexes into the amount table at 00:176A by sub_id.
sale_item_price_indexes:
    .db $0B, $0C, $0F, $0B, $0C, $0F, $0B, $0C, $0F, $07, $05
; Goods by sub_id: item, then its parameter.
sale_item_goods:
    .db $01, $01, $01, $02, $01, $03
    .db $01, $01, $01, $02, $01, $03
    .db $01, $01, $01, $02, $01, $03
    .db $03, $10, $20, $10
; Price to print by sub_id 0x00-0x08: low BCD byte, high BCD byte.
sale_item_printed_prices:
    .db $50, $00, $00, $01, $50, $01
    .db $50, $00, $00, $01, $50, $01
    .db $50, $00, $00, $01, $50, $01
    .assert $ == $75CF

; The room tile map's byte of the cell func_2070 made solid. A cell it left
; alone (rows 12-14, which are not the map) keeps its tile byte too: that
; page holds room_vars there. In free room: the set-up's room is full.
    .org $7FE0
sale_item_cell_tile:
    ld a, l
    add a, $40              ; rows 12-14 become 0x00-0x2F
    cp $30
    ret c
    inc h
    ld [hl], 0
    ret
    .assert $ <= $7FF0

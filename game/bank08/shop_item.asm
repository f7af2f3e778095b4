; Id 0x47, an article for sale: once the room is marked as a shop it checks
; its stock (an article may turn into the next of its chain), shows its
; price in row 3 of the map buffer and waits to be carried to the
; shopkeeper, who sets state 3 (bought) or 4 (put back). Deleting itself
; also ends the pass over the scripted records for this frame.
    .include "shared_names.inc"
    .bank $08

    .org $4AC1
func_08_4ac1:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_4ad1, func_2b75, func_08_4b71, func_08_4be0, func_08_4b8a, func_08_4b63
    .assert $ == $4AD1

func_08_4ad1:
    ld a, [items_disabled]
    and 2
    ret z
    call func_239b
    ld a, $05
    call func_1717
    jp nc, shop_item_leave
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $03
    jr nz, .stock_flags
    call func_196b
    jr z, .stock_flags
    ld a, $13
    ld [de], a
; Bit 3: item 0x0E not owned, event bit 5 of 0xC643 clear, bit 1 of item
; 0x40's bits set and no save variant. Bits 5-4: item 0x0D owned or not.
.stock_flags:
    ld hl, shop_stock_flags
    res 3, [hl]
    ld a, $0E
    call func_1717
    jr c, .item_0d
    ld a, [character_event_flags + 2]
    bit 5, a
    jr nz, .item_0d
    ld a, [item_40_bits]
    bit 1, a
    jr z, .item_0d
    call func_196b
    jr nz, .item_0d
    ld hl, shop_stock_flags
    set 3, [hl]
.item_0d:
    ld a, $0D
    call func_1717
    ld b, $10
    jr c, .owned
    ld b, $20
.owned:
    ld hl, shop_stock_flags
    ld a, [hl]
    and $CF
    or b
    ld [hl], a
; A stock bit set moves on to the next article (and x) or sells out.
.chain:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_stock_table
    add a, a
    add a, a
    rst $10
    ld a, [hl+]
    ld c, a
    ld b, high(shop_sale_flags)
    ld a, [bc]
    and [hl]
    jr z, .in_stock
    inc hl
    ld a, [hl+]
    bit 7, a
    jp nz, shop_item_leave
    ld [de], a
    ld e, scripted_object + obj_x
    ld a, [de]
    add [hl]
    ld [de], a
    jr .chain
.in_stock:
    call func_15e9
    ld a, 7
    call func_248d
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_30
    ld [hl+], a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld [hl], a              ; local_31
    call func_1e30
    jp func_08_4bb8
    .assert $ <= $4B63

    .org $4B63
; Bought: once the purchase text is closed.
func_08_4b63:
    call func_1832
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    .assert $ == $4B6D
; The loop's return address is dropped: the deletion returns to the
; loop's caller, and the records on later pages wait for the next frame.
shop_item_leave:
    pop af
    jp func_3ad9
    .assert $ == $4B71

; Carried by the character.
func_08_4b71:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_4b79, func_08_4b86
    .assert $ == $4B79
func_08_4b79:
    call func_23a0
    ld a, $08
    ld [carried_object], a
    call func_1e15
    jr func_08_4ba6
    .assert $ == $4B86
func_08_4b86:
    call func_08_4ca7
    ret nz
    .assert $ == $4B8A
; Back to its place, price shown again.
func_08_4b8a:
    ld h, d
    ld l, scripted_object + obj_local_30
    ld a, [hl+]
    ld b, [hl]
    ld l, scripted_object + obj_y
    ld [hl], a
    ld l, scripted_object + obj_x
    ld [hl], b
    ld l, scripted_object + obj_z
    ld [hl], 0
    ld l, scripted_object + obj_state
    ld [hl], 1
    call func_08_4bb8
    call func_1e30
    jp func_2b8a
    .assert $ == $4BA6

; Blank tiles (0x20) over the price; the third pair is copied only when
; the count says so.
func_08_4ba6:
    call func_08_4c24
    ret nc
    ld hl, loader_scratch + 3
    ld a, $20
    ld [hl+], a
    inc hl
    ld [hl+], a
    inc hl
    ld [hl], a
    ld l, low(loader_scratch)
    jr shop_price_copy
    .assert $ == $4BB8
func_08_4bb8:
    call func_08_4c24
    ret nc
    .assert $ == $4BBC
; The record at HL into the map buffer (WRAM bank 3): tiles at its
; address, attributes 0x400 above; then the row refresh is requested.
shop_price_copy:
    push de
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld b, a
.pair:
    ld a, [hl+]
    ld [de], a
    set 2, d
    ld a, [hl+]
    ld [de], a
    res 2, d
    inc de
    dec b
    jr nz, .pair
    pop af
    ldh [$70], a
    pop de
    ld hl, items_disabled
    set 2, [hl]
    ret
    .assert $ == $4BE0

; Sold: the price paid, the item given (item 0x00: a random prize, given
; as item 0x2D), then the purchase text, if any.
func_08_4be0:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_price_index_table
    rst $10
    ld a, [hl]
    call func_1751
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_prize_table
    rst $18
    ld a, [hl+]
    ld c, [hl]
    and a
    call z, func_17b9
    call func_16eb
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    call z, func_17e5
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 5
    ld a, $04
    ld [player_state_request], a
    ld a, $01
    ld [player_state_request_args], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_text_table
    rst $10
    ld a, [hl]
    and a
    ret z
    ld c, a
    ld b, $00
    jp func_184b
    .assert $ <= $4C24

; The price record in loader_scratch: its map-buffer address, the number
; of digit pairs (3 from 100 on) and the pairs. No carry when the article
; shows no price. D and E kept.
    .org $4C24
func_08_4c24:
    push de
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_price_index_table
    rst $10
    ld a, [hl]
    call func_175a
    ld a, [de]
    ld hl, shop_price_tile_table
    rst $18
    ld a, [hl+]
    cp $FF
    jr z, .none
    ld e, a
    ld d, [hl]
    ld hl, loader_scratch
    ld [hl], e
    inc l
    ld [hl], d
    inc l
    ld de, $3003            ; digit tiles from 0x30, attribute 0x03
    ld a, b
    and a
    ld a, 2
    jr z, .count
    inc a
.count:
    ld [hl+], a
    ld a, b
    and a
    call nz, func_08_4c64
    ld a, c
    swap a
    call func_08_4c64
    ld a, c
    call func_08_4c64
    ld l, low(loader_scratch)
    pop de
    scf
    ret
.none:
    pop de
    ret
    .assert $ <= $4C64

    .org $4C64
func_08_4c64:
    and $0F
    add a, d
    ld [hl+], a
    ld [hl], e
    inc hl
    ret
    .assert $ == $4C6B

; By article: the first price tile in the map buffer (low byte 0xFF: no
; price; the game's high byte there is not known, 0xFF stands in).
shop_price_tile_table:
    .dw $D866, $D86F, $D86A, $D86C, $D869, $D86E, $D86A, $D868
    .dw $D86D, $D86B, $D86F, $D867, $FFFF, $D86F, $D867, $D86B
    .dw $D86F, $D86C, $D86C, $D86C
    .assert $ == $4C93
shop_price_index_table:
    .db $10, $04, $10, $07, $05, $0D, $11, $10, $10, $10
    .db $10, $0C, $04, $0F, $0C, $0C, $0C, $0B, $13, $07
    .assert $ == $4CA7

; Z: put back now (A or B newly pressed, the character within the window
; around the home x, above y 0x3D and facing up).
func_08_4ca7:
    ld a, [player_input_pressed]
    and 3
    jr z, .no
    ld hl, first_character_record + obj_x
    ld e, scripted_object + obj_local_31
    ld a, [de]
    sub $0D
    ld b, a
    add a, $1A
    cp [hl]
    ret c                   ; past the window's right end (NZ)
    ld a, b
    cp [hl]
    jr nc, .no
    ld l, obj_y
    ld a, $3C
    cp [hl]
    ret c                   ; y 0x3D or more (NZ)
    ld l, obj_direction
    ld a, [hl]
    and a
    ret
.no:
    or 1
    ret
    .assert $ <= $4CCE

; By article: the item given and its parameter (item 0x00: a random prize
; from the list the parameter names).
    .org $4CCE
shop_prize_table:
    .db $19, $01, $29, $0C, $34, $01, $01, $01, $03, $10
    .db $4B, $01, $34, $01, $2F, $01, $34, $01, $2F, $01
    .db $34, $01, $0D, $05, $00, $00, $0E, $0D, $34, $01
    .db $2D, $33, $00, $01, $01, $02, $01, $03, $34, $01
    .assert $ == $4CF6
; By article: the low byte of a variable of page 0xC6, a mask, the next
; article (bit 7: sold out) and the x shift. Bytes the mask or a sold-out
; byte never lets the game read are not known: 0x00 stands in.
shop_stock_table:
    .db $3F, $01, $80, $00,  $40, $08, $0D, $04,  $3F, $02, $06, $00,  $A9, $02, $11, $00
    .db $00, $00, $00, $00,  $3F, $08, $80, $00,  $3F, $04, $80, $00,  $40, $10, $09, $18
    .db $40, $10, $0A, $10,  $00, $00, $00, $00,  $3F, $40, $80, $00,  $40, $20, $80, $00
    .db $00, $00, $00, $00,  $00, $00, $00, $00,  $40, $01, $80, $00,  $40, $02, $80, $00
    .db $40, $04, $80, $00,  $A9, $01, $12, $00,  $00, $00, $00, $00,  $3F, $20, $03, $00
    .assert $ == $4D46
; By article: the text entry of group 0x00 after the purchase (0: none).
shop_text_table:
    .db $46, $4C, $4B, $1F, $4D, $6C, $4B, $6D, $4B, $6D
    .db $4B, $32, $00, $3B, $4B, $54, $54, $20, $21, $4B
    .assert $ == $4D5A

; Id 0x81: an item for sale. Offers form chains by the sold bits of the
; event byte C642; the purchase script asks, this handler checks what the
; player can pay, takes the price and hands the item over above the
; player's head. Sub_id 0x01 raises item 0x03's capacity instead.
    .include "shared_names.inc"
    .bank $09

    .org $772D
func_09_772d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7731
    .dw .start, shop_on_display, shop_dialogue, shop_hand_over
    .assert $ == $7739
; A sold offer gives way to the next one of its chain; two offers give way
; by items instead.
.start:
    call func_239b
    call func_26ac
.select:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $0A
    jr nz, .not_0a
    ld a, [item_01_level]
    cp 2
    jr nc, .to_0b
    ld a, $01
    call func_1717
    jr nc, .mask
.to_0b:
    ld a, $0B
    ld [de], a
    jr .mask
.not_0a:
    cp $0D
    jr nz, .mask
    ld a, [item_40_bits]
    bit 2, a
    jr z, .to_0e
    ld a, $53
    call func_1717
    jr nc, .mask
.to_0e:
    ld a, $0E
    ld [de], a
.mask:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_offer_table
    add a
    add a
    rst $10
    ld a, [character_event_flags + 1]
    and [hl]
    jr z, .chosen
    ld a, [de]
    inc a
    ld [de], a
    jr .select
.chosen:
    inc hl
    ld a, [hl+]
    ld e, scripted_object + obj_local_37
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld a, [hl]
    inc e
    ld [de], a
    call func_15e9
    ld a, 6
    call func_248d
    ld e, scripted_object + obj_local_31
    call func_1af2
    jp func_1e27
    .assert $ <= $779E

; By sub_id: sold mask, cost counter (low byte in page C6), cost (BCD),
; price index.
    .org $779E
shop_offer_table:
    .db $01, $00, $00, $00,  $04, $AA, $10, $0B,  $08, $B6, $20, $06,  $00, $B6, $20, $0C
    .db $02, $B5, $10, $05,  $10, $00, $00, $07,  $20, $00, $00, $06,  $40, $00, $00, $0B
    .db $80, $00, $00, $09,  $00, $00, $00, $03,  $00, $B5, $05, $00,  $00, $00, $00, $0A
    .db $00, $00, $00, $04,  $00, $00, $00, $03,  $00, $B8, $20, $00
    .assert $ == $77DA
; By sub_id: item and parameter given (row 0x01 is never read).
shop_reward_table:
    .db $46, $00, $03, $10, $34, $01, $34, $01, $2B, $01, $2D, $03, $2D, $03, $2D, $03
    .db $2D, $02, $20, $04, $01, $01, $22, $10, $29, $0C, $53, $10, $37, $04
    .assert $ == $77F8

; Touched: the offer checked, then its purchase script.
shop_on_display:
    call func_2686
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld e, scripted_object + obj_local_3d
    ld [de], a
    call func_09_7931
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_24fe
    .assert $ <= $781A

; Bit 7 of local_3d: no purchase, on display again.
    .org $781A
shop_dialogue:
    call func_2686
    call func_250c
    ret nc
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    rlca
    ret c
    ld [hl], 3
    inc l
    ld [hl], 0
    ld a, $80
    ld [cutscene_active], a
    ret
    .assert $ <= $7838

    .org $7838
shop_hand_over:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $783C
    .dw .start, shop_reward_wait, shop_capacity_flash, shop_capacity_fade, shop_capacity_done
    .assert $ == $7846
; Paid, the player holding up, the record above the player's head; the
; item and its text (sub_id 0x04 without the sound).
.start:
    call func_1e15
    ld hl, items_disabled
    dec [hl]
    call func_09_7973
    ld hl, player_state_request
    ld [hl], 4
    inc l
    ld [hl], 1
    ld a, [first_character_record + obj_y]
    sub $0E
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [first_character_record + obj_x]
    ld e, scripted_object + obj_x
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $80
    inc l
    ld [hl], 4
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    ld hl, hud_refresh_flags
    set 2, [hl]
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 1
    jr nz, .give
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld [hl], 2
    ret
.give:
    ld hl, shop_reward_table
    rst $18
    ld a, [hl+]
    ld c, [hl]
    cp $2D
    jr nz, .item
    call func_17b9
.item:
    call func_16eb
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shop_reward_text_table
    rst $10
    ld c, [hl]
    ld b, 0
    call func_184b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 4
    ret z
    ld a, $4C
    jp func_0c74
    .assert $ <= $78B1

    .org $78B1
; Entries of group 0 by sub_id (row 0x01 is never read).
shop_reward_text_table:
    .db $41, $00, $4B, $4B, $17, $54, $54, $54, $54, $4F, $1F, $50, $4C, $45, $4E
    .assert $ == $78C0

shop_reward_wait:
    call func_1832
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_3ad9
    .assert $ == $78CD

; 128 frames of flashing every fourth frame, then the new look, a white
; fade and its sound.
shop_capacity_flash:
    call func_2387
    jr z, .done
    call func_238c
    ret nz
    ld [hl], 4
    ld l, scripted_object + obj_attributes
    ld a, [hl]
    xor 1
    ld [hl], a
    ret
.done:
    ld l, scripted_object + obj_attributes_base
    ld a, $0A
    ld [hl+], a
    ld [hl+], a
    ld [hl], $0C
    call func_23a0
    ld l, scripted_object + obj_counter2
    ld [hl], $1E
    ld a, 8
    call func_25cb
    ld a, $BC
    call func_0c74
    jp func_3144
    .assert $ == $78FB

; After the fade and 30 frames: hidden, the capacity up by 0x20 (no
; decimal adjustment) and the count filled to it, the fade back.
shop_capacity_fade:
    call func_25b8
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_238c
    ret nz
    ld e, scripted_object + obj_draw_flags
    xor a
    ld [de], a
    call func_23a0
    ld hl, item_03_capacity
    ld a, [hl]
    add $20
    ld [hl-], a
    ld [hl], a
    call func_17b1
    jp func_3171
    .assert $ == $791C

; The closing text is not waited for.
shop_capacity_done:
    ld a, [palette_fade_kind]
    and a
    ret nz
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld bc, $2B0E
    call func_184b
    jp func_3ad9
    .assert $ == $7931

; local_3b = 1 when the offer can be taken: for sub_id 0 item 0x45 owned;
; else the cost counter and the price (the price to the text box).
func_09_7931:
    ld e, scripted_object + obj_local_3b
    xor a
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .priced
    ld a, $45
    call func_1717
    ret nc
    ld e, scripted_object + obj_local_3b
    ld a, 1
    ld [de], a
    ret
.priced:
    ld b, 1
    ld e, scripted_object + obj_local_37
    ld a, [de]
    and a
    jr z, .money
    ld l, a
    ld h, high(item_03_count)
    inc e
    ld a, [de]
    ld c, a
    ld a, [hl]
    cp c
    jr nc, .money
    ld b, 0
.money:
    push bc
    ld e, scripted_object + obj_local_39
    ld a, [de]
    call func_1734
    ld e, a
    ld hl, text_box_params + 4
    ld [hl], c
    inc l
    ld [hl], b
    pop bc
    ld a, e
    and a
    ret nz
    ld e, scripted_object + obj_local_3b
    ld a, b
    ld [de], a
    ret
    .assert $ <= $7973

; The price from the second amount, the cost from its counter (BCD).
    .org $7973
func_09_7973:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld a, $FF
    ld [hud_refresh_flags], a
    ld e, scripted_object + obj_local_37
    ld a, [de]
    and a
    jr z, .money
    ld l, a
    ld h, high(item_03_count)
    inc e
    ld a, [de]
    ld c, a
    ld a, [hl]
    sub c
    daa
    ld [hl], a
.money:
    ld e, scripted_object + obj_local_39
    ld a, [de]
    jp func_174c
    .assert $ <= $7994

    .org $7994
shop_script_table:
    .dw $7056, $7061, $7070, $7070, $707B, $7086, $7091, $709C
    .dw $70A7, $70B2, $70B9, $70C0, $70C7, $70CE, $70D5
    .assert $ == $79B2

; Id 0x46, the shopkeeper: solid, greets the character (shop 0), talks,
; sells the article carried to it and stops a character who leaves with
; an unpaid one. Shop 1's keeper hosts a paid cell-guessing game once the
; four first sale bits are set (bit 7 of sub_id). Every frame: the row
; refresh, the state, then the per-frame service.
    .include "shared_names.inc"
    .bank $08

    .org $47B0
func_08_47b0:
    call func_08_479a
    call func_08_47b9
    jp func_2686
    .assert $ == $47B9

func_08_47b9:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_47cb, func_08_480f, func_08_48c8, func_08_491f, func_08_4925, func_08_4993, func_08_48a5
    .assert $ == $47CB

func_08_47cb:
    call func_239b
    ld l, scripted_object + obj_enabled
    set 7, [hl]
    ld a, $80
    ld [revealed_cell], a
    call func_15e9
    ld e, scripted_object + obj_angle
    ld a, 4
    ld [de], a
    ld bc, $0614
    call func_2495
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 1
    jr nz, .seller
    ld a, [shop_sale_flags]
    and $0F
    cp $0F
    jr nz, .seller
    ld a, [de]
    or $80                  ; the game's host
    ld [de], a
.seller:
    ld a, $53
    call func_1717
    jr nc, .talk_group
    ld e, scripted_object + obj_local_3e
    ld a, 1
    ld [de], a
.talk_group:
    ld a, $0E
    call func_24f5
    ld e, scripted_object + obj_local_31
    jp func_1af2
    .assert $ == $480F

; Standing: a word from the character, shop 0's greeting and its side
; test, then the exit line for a carrier.
func_08_480f:
    call func_1832
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jr z, .no_talk
.talk:
    xor a
    ld [de], a
    call func_1b07
    call func_08_4aab
    ld a, $81
    ld [freeze_flags], a
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    ret
.no_talk:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .exit
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    and a
    jr nz, .side
    ld bc, $3008
    call func_2495
    call func_1c07
    jr nc, .side
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 3
    ret
.side:
    ld hl, first_character_record + obj_x
    ld e, scripted_object + obj_x
    ld a, [de]
    cp [hl]
    jr c, .exit
    ld a, 6
    call func_248d
    ld l, scripted_object + obj_state
    ld [hl], 6
    ld l, scripted_object + obj_local_3d
    ld [hl], d
    ret
; Even shops have their exit below (past it at y 0x6A), odd ones above
; (past it at y 0x26); B = the line a stopped carrier is put back on.
.exit:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rrca
    ld a, [first_character_record + obj_y]
    ld b, $27
    jr c, .odd
    ld b, $69
    cp $6A
    jr nc, .past
    jr .wide
.odd:
    cp b
    jr c, .past
.wide:
    ld bc, $0614
    jp func_2495
.past:
    ld a, [carry_state]
    and a
    jr z, .wide
    ld a, $81
    ld [freeze_flags], a
    ld a, b
    ld [first_character_record + obj_y], a
    ld a, 6
    call func_248d
    call shopkeeper_exit_shop
    ld hl, shopkeeper_exit_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_08_490d
; The host (sub_id 0x81) is shop 1's keeper: its sub_id whole would take a
; word past the table, an address in echo RAM.
shopkeeper_exit_shop:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    ret
    .assert $ <= $48A5

; Shop 0 with the character at or left of the keeper.
    .org $48A5
func_08_48a5:
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jp nz, func_08_480f.talk
    ld hl, first_character_record + obj_x
    ld e, scripted_object + obj_x
    ld a, [de]
    cp [hl]
    ret nc
    jp func_08_496e
; The carried article's state C, H = its page: only while that block still
; holds the record taken up. The page was kept when the talk began and the
; state comes at the script's end; what is carried need not be an article
; of this class, and a record can end while carried. The pricing counter
; gives its decision here too.
held_article_state:
    ld l, scripted_object + obj_state
    call held_object_check
    ret nz
    ld [hl], c
    ret

; The end of a game turn's script (from state 5).
shopkeeper_turn_over:
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    ret
    .assert $ <= $48C8

    .org $48C8
func_08_48c8:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rlca
    jr c, shopkeeper_host_talk
    ld a, $05
    call func_1717
    ld hl, $4986
    jr nc, func_08_490d
    ld a, [carry_state]
    and a
    jr z, .search
    ld a, [first_character_record + obj_related_object2 + 1]
    ld e, scripted_object + obj_local_3b
    ld [de], a
    ld h, a
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ld e, scripted_object + obj_local_37
    ld [de], a
    push af
    call func_08_4a33
    pop af
    call func_08_4a54
    ld hl, $47B8            ; the purchase dialogue
    jr func_08_490d
.search:
    call func_08_4a93
    jr nz, func_08_490d
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    ld hl, $47B2
    jr z, func_08_490d
    ld hl, $47AF
    jr func_08_490d
    .assert $ <= $490D

    .org $490D
func_08_490d:
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    jp func_24fe
    .assert $ == $4915
shopkeeper_host_talk:
    ld a, $0C
    call func_08_4a33
    ld hl, $48BA
    jr func_08_490d
    .assert $ == $491F

func_08_491f:
    ld hl, $4791
    jr func_08_490d
    .assert $ <= $4925

; The script's end: the host's prize, or the article's fate by local_3a
; (given to the article local_3b names, when it names one).
    .org $4925
func_08_4925:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rlca
    ld a, $0C
    call c, func_08_4a33
    call func_250c
    ret nc
    ld a, $00
    ld [freeze_flags], a
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    and a
    jr nz, .prize
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    and a
    jr z, func_08_496e
    ld c, 4
    inc a
    jr z, .outcome
    ld c, 3
    ld a, $81
    ld [freeze_flags], a
.outcome:
    xor a
    ld [de], a
    ld e, scripted_object + obj_local_3b
    jp shopkeeper_article_state
    .ds 5, $08
; The prize freezes play until its record ends; with no record made
; nothing would end it.
.prize:
    ld c, a
    xor a
    ld [de], a
    call func_17b9
    ld b, c
    ld c, $00
    call func_26fb
    jr nz, func_08_496e
    ld a, $01
    ld [freeze_flags], a
    .assert $ == $496E

func_08_496e:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld hl, first_character_record + obj_x
    ld e, scripted_object + obj_x
    ld a, [de]
    cp [hl]
    jr c, .wide
    ld a, 6
    call func_248d
    jr .pose
.wide:
    ld bc, $0614
    call func_2495
.pose:
    ld a, 1
    call func_25cb
    ld e, scripted_object + obj_local_31
    jp func_1af2
    .assert $ == $4993

; The game.
func_08_4993:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_499f, func_08_49b5, func_08_4a16, func_08_4a2b
    .assert $ == $499F

func_08_499f:
    call func_23a0
    call func_041a
    and 1
    ld e, scripted_object + obj_local_39
    ld [de], a
    call func_08_4a48
    xor a
    ld [revealed_cell], a
    ld e, scripted_object + obj_local_3f
    ld [de], a
    ret
    .assert $ == $49B5

; The side of the uncovered cell against the still covered one: a miss
; when it equals the hidden side. With no record free there is no win
; record, and the turn goes on all the same.
func_08_49b5:
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jr z, .wait
    xor a
    ld [de], a
    ld hl, $496E
    jp func_08_490d
.wait:
    ld a, [revealed_cell]
    and a
    ret z
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    ld a, $F1
    call func_15ba
    ld a, [revealed_cell]
    sub l
    rlca                    ; carry: bit 7, side 0
    ld e, scripted_object + obj_local_39
    ld a, [de]
    adc a, 0
    dec a
    jr nz, .hit
    ld e, scripted_object + obj_local_3c
    xor a
    ld [de], a
    ld hl, $490D
    jp func_08_490d
.hit:
    ld e, scripted_object + obj_local_3c
    ld a, [de]
    inc a
    ld [de], a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    ld hl, shopkeeper_win_x
    rst $10
    ld b, [hl]
    jp shopkeeper_win_record
.made:
    ld [hl], $60
    ld l, scripted_object + obj_sub_id
    ld [hl], $28
    inc l
    ld [hl], $08
    ld l, scripted_object + obj_local_31
    ld [hl], $03
    ld l, scripted_object + obj_local_39
    ld [hl], $01
    ld l, scripted_object + obj_y
    ld [hl], $20
    ld l, scripted_object + obj_x
    ld [hl], b
    ld hl, $4921
    jp func_08_490d
    .assert $ == $4A16

; Once the script has turned the host to the hidden side, the cell is
; covered again.
func_08_4a16:
    ld e, scripted_object + obj_angle
    ld a, [de]
    swap a
    and 1
    ld b, a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    cp b
    jr nz, func_08_4a2b
    call func_08_4a48
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    .assert $ == $4A2B
func_08_4a2b:
    call func_250c
    ret nc
    jp shopkeeper_turn_over
    .assert $ <= $4A33

; The price of article A against the money: price_check_result and the
; text parameter 0xCBAD = 0 (enough) or 1; the amount (BCD) for the text.
    .org $4A33
func_08_4a33:
    ld hl, shop_price_index_table
    rst $10
    ld a, [hl]
    call func_1739
    ld [price_check_result], a
    ld [text_box_params + 9], a
    ld hl, text_box_params + 4
    ld [hl], c
    inc l
    ld [hl], b
    ret
    .assert $ == $4A48

func_08_4a48:
    ld a, [revealed_cell]
    bit 7, a
    ret nz
    ld c, a
    ld a, $F1
    jp func_3a52
    .assert $ == $4A54

; local_38 = 1 when shop 0 refuses article A: a second lamp (0x03, 0x11,
; 0x12) with item 0x01 owned, 0x0D with item 0x0E, bombs (0x04) at full
; capacity, anything else (but 0x13) at full health.
func_08_4a54:
    ld b, a
    ld e, scripted_object + obj_local_38
    xor a
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret nz
    ld a, b
    cp $13
    ret z
    ld c, $01
    cp $03
    jr z, .owned
    cp $11
    jr z, .owned
    cp $12
    jr z, .owned
    ld c, $0E
    cp $0D
    jr z, .owned
    ld hl, player_health
    cp $04
    jr nz, .full
    ld l, low(item_03_count)
.full:
    ld a, [hl+]
    cp [hl]
    ret nz
.refused:
    ld e, scripted_object + obj_local_38
    ld a, 1
    ld [de], a
    ret
.owned:
    ld a, c
    call func_1717
    ret nc
    jr .refused
    .assert $ <= $4A93

; Z with HL = the record + 1 when an article (id 0x47) is on pages D2-DF;
; else NZ with HL = the script for nothing on sale.
    .org $4A93
func_08_4a93:
    ld hl, fixed_scripted_record_2 + $100
.page:
    ld a, [hl+]
    and a
    jr z, .next
    ld a, [hl]
    cp $47
    ret z
.next:
    ld l, scripted_object
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
    ld hl, $47B5
    or h
    ret
    .assert $ == $4AAB

func_08_4aab:
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a3
    dec e
    ld [de], a              ; direction
    jp func_25cb
    .assert $ == $4AB9

; The script that stops a carrier at the exit, by shop.
shopkeeper_exit_scripts:
    .dw $489B, $48AD, $489B
; The win record's x by the hidden side.
shopkeeper_win_x:
    .db $78, $58
    .assert $ == $4AC1

; The article's fate, in the bank's free room: with no article recorded
; the page byte is 0, and the state would go to 0x0044, the cartridge's
; RAM switch.
    .org $7FC6
shopkeeper_article_state:
    ld a, [de]
    ld h, a
    and a
    call nz, held_article_state
    call func_2b8a
    jp func_08_496e
    .assert $ <= $7FD4

; The win record's allocation, in the bank's free room: its bytes would
; otherwise go through the echo into the sound driver's RAM.
    .org $7FD4
shopkeeper_win_record:
    call func_3ac6
    jp z, func_08_49b5.made
    ld hl, $4921
    jp func_08_490d
    .assert $ == $7FE0

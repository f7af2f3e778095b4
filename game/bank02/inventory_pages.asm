; The page images of the item subscreen: the item grid of page 0, the owned
; items and equip slots of page 1, the ring and options of page 2, the icon
; drawing they share, and the picture sprites of item 0x36.
    .include "shared_names.inc"
    .bank 2

    .org $5AE3
; Page 0: the 16 cells from the last one back.
func_02_5ae3:
    ld b, 16
.cell:
    push bc
    ld a, b
    ld hl, item_list + 1
    rst $10
    ld a, [hl]
    call func_16a5
    ld a, [hl]
    call func_1717          ; the number: the value of the record's item
    ldh [hram_temp + 1], a
    pop bc
    push bc
    ld a, b
    push hl
    ld hl, item_grid_cells - 2
    rst $18
    ld a, [hl+]
    ld d, [hl]
    ld e, a
    pop hl
    inc hl
    call func_02_5ccf
    pop bc
    dec b
    jr nz, .cell
    ret
    .assert $ <= $5B0B

    .org $5B0B
; The top left of each grid cell: rows 3, 6, 9, 12, columns 3, 7, 11, 15.
item_grid_cells:
    .dw $D063, $D067, $D06B, $D06F, $D0C3, $D0C7, $D0CB, $D0CF
    .dw $D123, $D127, $D12B, $D12F, $D183, $D187, $D18B, $D18F
    .assert $ == $5B2B

; Page 1: the owned items of the layout (a later one on the same cell or
; position wins), the equip slots that can be used and their holder.
func_02_5b2b:
    ld hl, item_page1_layout
.entry:
    ld a, [hl+]
    and a
    jr z, .slots
    ld c, a
    ld a, [hl+]
    ld e, a                 ; the cell
    ld a, [hl+]
    ld b, a                 ; the position
    push hl
    ld a, c
    call func_1717
    jr nc, .skip
    ldh [hram_temp + 1], a
    ld a, c
    call func_16a5
    ld a, b
    ld hl, menu_cell_texts
    rst $10
    ld a, [loader_scratch + 6]
    ld [hl], a
    ld a, e
    call func_02_5ba7
    ld hl, loader_scratch + 1
    call func_02_5ccf
.skip:
    pop hl
    jr .entry
.slots:
    ld a, [item_2c_level]
    cp 3
    jr nc, .usable          ; 3 and above: all five
    ld hl, equip_slot_blanking
    add a, a
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld l, a
    ld h, high(menu_bg_map + $100)
    ld b, 3
    call func_02_5cb8
.usable:
    call func_02_5ca8
    ret z
    ld b, a
.slot:
    ld a, b
    ld hl, equip_slots - 1
    rst $10
    ld c, [hl]
    inc c
    jr z, .next             ; 0xFF: an empty slot
    dec c
    push bc
    ld a, b
    ld hl, menu_cell_texts + 15
    rst $10
    ld a, c
    or $C0
    ld [hl], a
    ld a, b
    ld hl, equip_slot_columns - 1
    rst $10
    ld e, [hl]
    ld d, high(menu_bg_map + $100)
    ld a, c
    call func_02_722f
    pop bc
.next:
    dec b
    jr nz, .slot
    ld a, [item_2c_level]
    add $1C
    ld [menu_cell_texts + 15], a
    jp page1_slot_holder
    .assert $ <= $5BA7

    .org $5BA7
; A = cell byte (row << 4 | column from row 3, column 2): DE = its tile.
; BC kept.
func_02_5ba7:
    push bc
    ld c, a
    and $F0
    ld l, a
    ld h, high(menu_bg_map) / 2
    add hl, hl
    ld a, c
    and $0F
    add $62
    rst $10
    ld d, h
    ld e, l
    pop bc
    ret
    .assert $ <= $5BBB

    .org $5BBB
; Low bytes of the slots' blocks in row 12.
equip_slot_columns:
    .db $84, $87, $8A, $8D, $90
; [start][width] of the slots blanked, by item_2c_level 0-2.
equip_slot_blanking:
    .db $81, 18, $87, 12, $8D, 6
    .assert $ == $5BC6

; Page 2: the ring of item_40_bits, the counter icons and option 0.
func_02_5bc6:
    ld hl, item_page2_texts
    ld de, menu_cell_texts
    ld b, 11
    call func_0462
    ld a, [item_40_bits]
    ld c, a
    ld b, 8
.ring:
    sla c                   ; bit 7 first
    jr c, .kept
    push bc
    ld hl, menu_cell_texts - 1
    ld a, b
    rst $10
    ld [hl], 0
    ld hl, item_page2_cells - 2
    ld a, b
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld bc, $0202
    ld de, $0007
    call func_02_5cbb
    pop bc
.kept:
    dec b
    jr nz, .ring
    ld a, [item_2b_count]
    ld hl, menu_cell_texts + 8
    add a, [hl]
    ld [hl], a
    ld a, [item_2b_count]
    and a
    jr z, .option
    ld b, a
    add $10
    ld [menu_bg_map + $14F], a
    ld hl, page2_counter_icons   ; read for as many as the count says
.counter:
    push bc
    ld a, [hl+]
    ld de, menu_bg_map + $CE
    add a, e
    ld e, a
    jr nc, .at
    inc d
.at:
    call func_02_5ccf
    pop bc
    dec b
    jr nz, .counter
.option:
    call func_02_58f0
    jp z, page2_option_icons
    ld hl, menu_bg_map + $4D
    ld bc, $0406
    jp func_02_5cb8
    .assert $ <= $5C53

    .org $5C53
; The ring's cells by bit of item_40_bits, clockwise from the top left.
item_page2_cells:
    .dw $D084, $D087, $D0C9, $D129, $D167, $D164, $D122, $D0C2
; Option 0's two icons by area.
option0_icons:
    .db $10, $00, $11, $00, $FF, $12, $00, $13, $00, $FF
    .db $14, $02, $15, $02, $FF, $16, $02, $17, $02, $FF
    .db $18, $03, $19, $03, $FF, $1A, $03, $1B, $03, $FF
    .db $1C, $01, $1D, $01, $FF, $1E, $01, $1F, $01, $FF
; [offset from row 6, column 14][icon] of the counter.
page2_counter_icons:
    .db $00, $78, $05, $79, $05, $FF
    .db $40, $7A, $05, $7B, $05, $FF
    .db $42, $7B, $25, $7A, $25, $FF
item_page2_texts:
    .db $01, $02, $03, $04, $05, $06, $07, $08, $56, $52, $51
    .assert $ == $5CA8

    .org $5CCF
; HL = an icon record ([tile][attribute] left and right, number kind), DE =
; its top left, hram_temp + 1 = the number. HL ends past the record.
func_02_5ccf:
    call icon_half
    call icon_half
    ld a, e
    add $1F                 ; the lower right
    ld e, a
    jr nc, .number
    inc d
.number:
    ldh a, [hram_temp + 1]
    ld b, a
    ld c, $07
    ld a, [hl+]
    push hl
    call func_02_5372       ; the number by its kind
    pop hl
    ret
    .assert $ <= $5CEC

    .org $5CEC
; C = tile code, B = attribute, DE = the top: one half of an icon, two
; tiles high. Code 0 is the empty half. DE kept.
func_02_5cec:
    push de
    ld a, c
    and a
    jr z, .empty
    ld a, b
    add 2
    bit 7, c
    jr z, .bank
    set 3, a                ; from VRAM bank 1
.bank:
    ld b, a
    sla c
    call func_02_5d13
    pop de
    ret
.empty:
    ld bc, $0102
    call func_02_5d13
    dec [hl]                ; tile 2 below as well
    pop de
    ret
    .assert $ <= $5D13

    .org $5D13
; Tile C at DE, C + 1 below it, both with attribute B; DE one row further.
func_02_5d13:
    ld h, d
    ld l, e
    ld [hl], c
    set 2, h
    ld [hl], b
    ld a, $20
    rst $10
    ld [hl], b
    res 2, h
    inc c
    ld [hl], c
    ld d, h
    ld e, l
    ret
    .assert $ <= $5D26

    .org $5D26
; Item 0x36's picture over its icon on page 1, moving with the page while
; the page changes.
func_02_5d26:
    ld a, $36
    call func_1717
    ret nc
    ld bc, $2068
    ld a, [item_subscreen_state]
    cp 3
    jr nz, .still
    ld a, [item_subscreen_substate]
    and a
    jr z, .still
    ld a, [item_subscreen_page]
    and a
    ret z
    dec a
    jr nz, .out
    ld a, [display_regs_next + 10]
    add $68 - 7             ; page 1 comes in with the window
    ld c, a
    jr .draw
.still:
    ld a, [item_subscreen_page]
    dec a
    ret nz
.draw:
    ld hl, item_36_sprites
    jp func_0d3d
.out:
    ld hl, display_regs_next + 8
    ld a, c                 ; page 1 leaves with the background
    sub [hl]
    ld c, a
    jr .draw
    .assert $ <= $5D5F

    .org $5D5F
item_36_sprites:
    .db 4
    .db $08, $00, $FE, $0C
    .db $08, $08, $FE, $2C
    .db $08, $00, $FA, $0F
    .db $08, $08, $FC, $0F
    .assert $ == $5D70

; Page 1: [item][cell][position], ended by 0.
item_page1_layout:
    .db $54, $01, 0, $2E, $01, 0, $2F, $04, 1, $41, $07, 2, $36, $0A, 3, $34, $0D, 4
    .db $42, $31, 5, $48, $34, 6, $43, $34, 6, $49, $27, 7, $58, $47, 7, $4A, $37, 7
    .db $4B, $3A, 8, $4C, $3D, 9, $4D, $3E, 9, $4E, $4D, 9, $4F, $4E, 9
    .db $45, $61, 10, $46, $61, 10, $45, $61, 10, $47, $61, 10, $44, $61, 10
    .db $50, $64, 11, $52, $64, 11, $51, $67, 12, $53, $6A, 13, $2D, $6D, 14
    .db $00
    .assert $ == $5DC2

; Tails in free room.
    .org $7F30
; One half of an icon record at HL onto DE; DE one column on.
icon_half:
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld b, a
    push hl
    call func_02_5cec
    pop hl
    inc de
    ret

; Page 1's slot holder: block 0x40 + the level.
page1_slot_holder:
    ld a, $FE
    ld de, menu_bg_map + $182
    jp func_02_722f

; Option 0's area: none in map group 2 or outside an area, else
; area_variant; its texts follow the area.
page2_option_icons:
    ld a, [last_map_position]
    cp 2
    jr z, .none
    ld a, [room_area_byte]
    inc a
    jr z, .none
    ld a, [area_variant]
    jr .area
.none:
    xor a
.area:
    ld c, a
    ld hl, menu_cell_texts + 8
    add a, [hl]
    ld [hl], a
    ld a, c
    add a, a
    ld b, a
    add a, a
    add a, a
    add a, b                ; 10 bytes a row
    ld hl, option0_icons
    rst $10
    ld de, menu_bg_map + $6E
    call func_02_5ccf
    ld de, menu_bg_map + $70
    jp func_02_5ccf
    .assert $ <= $7F80

; The room map patches: for the rooms that its map group's patch list names,
; the rebuild ends in one of 47 patches, which show on the freshly decoded
; room tile map what earlier play has changed (event bits of the room or of
; others, game flags, a few state bytes); with their shared tails (cell
; lists, rectangles, bit grids, a range retile) and the spot flag test.
; Given here: the patch table, the rectangles, swap lists and the cell pair
; list the patches name byte for byte, and the spot room list. The patch
; lists, the cell-set lists and the 3 x 3 and 5 x 5 tile blocks are the
; ROM's.
    .include "shared_names.inc"
    .bank 4

tile_swap       equ $5DC7       ; the swap list at DE (room_map_rebuild.asm)

    .org $60B6
; The patch of each number, through the RST 00 of the patch dispatch.
room_patch_table:
    .dw func_04_6195, func_04_619f, func_04_6215, func_04_6230, func_04_6250, func_04_6221, func_04_6268, func_04_625c
    .dw func_04_6189, func_04_6277, func_04_63b1, func_04_62e0, func_04_6384, func_04_63b1, func_04_63b1, func_04_63d6
    .dw func_04_63f2, func_04_63fe, func_04_640a, func_04_642d, func_04_6449, func_04_645b, func_04_646d, func_04_6489
    .dw func_04_64b2, func_04_64c2, func_04_64fb, func_04_6504, func_04_6421, func_04_662b, func_04_61b4, func_04_61f3
    .dw func_04_6516, func_04_655e, func_04_6589, func_04_65a7, func_04_65b5, func_04_65c3, func_04_61d2, func_04_65fb
    .dw func_04_6607, func_04_61c6, func_04_6673, func_04_663a, func_04_650d, func_04_64f2, func_04_64e9
    .assert $ == $6114

    .org $6189
; 0x08: the cleared spot of group 0's room 0xF6, with game flag 0x28.
func_04_6189:
    ld a, $28
    call func_30c7
    ret z
    ld a, $F2
    ld [room_tile_map + $33], a
    ret
    .assert $ == $6195

; 0x00: a tile only a colour machine of the later kind shows.
func_04_6195:
    ldh a, [hardware_type]
    rla
    ret nc
    ld a, $EA
    ld [room_tile_map + $14], a
    ret
    .assert $ == $619F

; 0x01: room bit 7.
func_04_619f:
    call func_1956
    bit 7, a
    ret z
    ld hl, room_tile_map + $14
    ld a, $BF
    ld [hl+], a
    ld [hl], a
    ld l, $24
    ld [hl], $A9
    inc l
    ld [hl], $AA
    ret
    .assert $ == $61B4

; 0x1E: room bit 7.
func_04_61b4:
    call func_1956
    bit 7, a
    ret z
    ld hl, room_tile_map + $14
    ld a, $AD
    ld [hl+], a
    ld [hl], a
    ld l, $24
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $61C6

; 0x29: room bit 6.
func_04_61c6:
    call func_1956
    bit 6, a
    ret z
    ld a, $09
    ld [room_tile_map + $36], a
    ret
    .assert $ == $61D2

; 0x26: room bit 6 set, one tile; clear, the cell pairs.
func_04_61d2:
    call func_1956
    bit 6, a
    jr z, .pairs
    ld a, $A1
    ld [room_tile_map + $77], a
    ret
.pairs:
    ld hl, patch_26_pairs
.pair:
    ld a, [hl+]
    and a
    ret z
    ld e, a
    ld d, high(room_tile_map)
    ld a, [hl+]
    ld [de], a
    inc e
    ld [de], a
    jr .pair
    .assert $ == $61EE
; [cell][tile]: the tile at the cell and the cell after it.
patch_26_pairs:
    .db $65, $FD, $75, $FD, $00
    .assert $ == $61F3

; 0x1F: room bit 6; the tile at 0x45 only while bit 5 is clear.
func_04_61f3:
    call func_1956
    bit 6, a
    ret z
    bit 5, a
    jr nz, .rest
    ld hl, room_tile_map + $45
    ld [hl], $F1
.rest:
    ld hl, room_tile_map + $22
    ld [hl], $0F
    inc l
    ld [hl], $11
    ld l, $32
    ld [hl], $11
    inc l
    ld [hl], $0F
    inc l
    ld [hl], $11
    ret
    .assert $ == $6215

; 0x02: until room bit 7.
func_04_6215:
    call func_1956
    bit 7, a
    ret nz
    ld a, $B0
    ld [room_tile_map + $39], a
    ret
    .assert $ == $6221

; 0x05: room bit 7.
func_04_6221:
    call func_1956
    bit 7, a
    ret z
    ld de, patch_05_swap
    jp tile_swap
    .assert $ == $622D
patch_05_swap:
    .db $09, $08, $00
    .assert $ == $6230

; 0x03: the four scripted events of group 3's room 0xB0 together.
func_04_6230:
    ld a, [shop_sale_flags]  ; also scripted_event_bits
    cpl
    and $0F
    ret nz
    ld hl, patch_03_rect
    call func_04_669d       ; A = its tile, H = high(room_tile_map)
    ld l, $32
    ld [hl], a
    ld a, $F1
    ld l, $25
    ld [hl], a
    ld l, $27
    ld [hl], a
    ret
    .assert $ <= $624C

    .org $624C
patch_03_rect:
    .db $13, 3, 6, $A0
    .assert $ == $6250

; 0x04: the changed cells of group 4's room 0x2E.
func_04_6250:
    ld hl, room_tile_map + $23
    ld de, changed_cell_grids
    ld bc, $0808
    jp func_04_66b7
    .assert $ == $625C

; 0x07: those of room 0xBB.
func_04_625c:
    ld hl, room_tile_map + $34
    ld de, changed_cell_grids + 8
    ld bc, $0808
    jp func_04_66b7
    .assert $ == $6268

; 0x06: room bit 5.
func_04_6268:
    call func_1956
    bit 5, a
    ret z
    ld de, patch_06_swap
    jp tile_swap
    .assert $ == $6274
patch_06_swap:
    .db $F0, $25, $00
    .assert $ == $6277

; 0x09: room bit 6; then bit 6 of the next room on the page (0x66).
func_04_6277:
    call func_1956
    push hl
    bit 6, a
    jr z, .second
    call func_04_63cb
    ld hl, $6294
    call func_04_6690
.second:
    pop hl
    inc l
    ld a, [hl]
    bit 6, a
    ret z
    ld hl, $62C8
    jp func_04_6690
    .assert $ == $6294

    .org $62E0
; 0x0B: bit 6 of rooms 0x65, 0x66 and 0x6A, each with its cell set.
func_04_62e0:
    ld a, $65
    call func_1959
    bit 6, a
    ld hl, $630C
    call nz, func_04_6690
    ld a, $66
    call func_1959
    bit 6, a
    ld hl, $632D
    call nz, func_04_6690
    ld a, $6A
    call func_1959
    bit 6, a
    ret z
    ld hl, $6340
    jp func_04_6690
    .assert $ <= $630C

    .org $6384
; 0x0C: bit 6 of room 0x66 retiles cells 0x00-0x6F, of room 0x6B 0x70-0xBF.
func_04_6384:
    ld a, $66
    call func_1959
    bit 6, a
    jr z, .second
    ld hl, room_tile_map
    ld b, $70
    call func_04_63a2
.second:
    ld a, $6B
    call func_1959
    bit 6, a
    ret z
    ld hl, room_tile_map + $70
    ld b, $C0
    .assert $ == $63A2
; Tiles 0x61-0x65 from HL up to the cell B become 0xD7; the first is
; always examined.
func_04_63a2:
    ld a, [hl]
    sub $61
    cp 5
    jr nc, .next
    ld [hl], $D7
.next:
    inc l
    ld a, l
    cp b
    jr nz, func_04_63a2
    ret
    .assert $ == $63B1

; 0x0A, 0x0D, 0x0E: room bit 6.
func_04_63b1:
    call func_1956
    bit 6, a
    ret z
    call func_04_63cb
    ld de, patch_0a_swap
    jp tile_swap
    .assert $ == $63C0
patch_0a_swap:
    .db $D7, $61, $D7, $62, $D7, $63, $D7, $64, $D7, $65, $00
    .assert $ == $63CB

; 0xD4 becomes 0xD5, then 0x67 becomes 0xD7.
func_04_63cb:
    ld de, patch_63cb_swap
    jp tile_swap
    .assert $ == $63D1
patch_63cb_swap:
    .db $D5, $D4, $D7, $67, $00
    .assert $ == $63D6

; 0x0F: room bit 7: every 0x2F becomes 0x8C, then three cells 0x2F again.
func_04_63d6:
    call func_1956
    bit 7, a
    ret z
    ld de, patch_0f_swap
    call tile_swap
    ld hl, room_tile_map + $4D
    ld a, $2F
    ld [hl], a
    ld l, $5D
    ld [hl], a
    ld l, $6D
    ld [hl], a
    ret
    .assert $ == $63EF
patch_0f_swap:
    .db $8C, $2F, $00
    .assert $ == $63F2

; 0x10: bit 6 of the third character event byte.
func_04_63f2:
    ld a, [character_event_flags + 2]
    bit 6, a
    ret z
    ld a, $F2
    ld [room_tile_map + $34], a
    ret
    .assert $ == $63FE

; 0x11: area variant 3.
func_04_63fe:
    ld a, [area_variant]
    cp 3
    ret nz
    ld a, $EA
    ld [room_tile_map + $47], a
    ret
    .assert $ == $640A

; 0x12: until bit 6 of group 1-3's room 0xB5.
func_04_640a:
    ld a, [room_flags + $1B5]
    bit 6, a
    ret nz
    ld hl, patch_12_rect
    call func_04_669d
    ld l, $27
    ld [hl], $FD
    ret
    .assert $ <= $641D

    .org $641D
patch_12_rect:
    .db $26, 2, 3, $FA
    .assert $ == $6421

; 0x1C: until room bit 6.
func_04_6421:
    call func_1956
    bit 6, a
    ret nz
    ld a, $FA
    ld [room_tile_map + $37], a
    ret
    .assert $ == $642D

; 0x13: until bit 7 of room 0x81.
func_04_642d:
    ld a, $81
    call func_1959
    bit 7, a
    ret nz
    ld hl, patch_13_rects
    call func_04_669d
    ld hl, patch_13_rects + 4
    jp func_04_669d
    .assert $ == $6441
patch_13_rects:
    .db $24, 6, 3, $FD
    .db $47, 4, 3, $FD
    .assert $ == $6449

; 0x14: until bit 7 of room 0x81.
func_04_6449:
    ld a, $81
    call func_1959
    bit 7, a
    ret nz
    ld hl, patch_14_rect
    jp func_04_669d
    .assert $ == $6457
patch_14_rect:
    .db $40, 4, 7, $FD
    .assert $ == $645B

; 0x15: until bit 7 of room 0x81.
func_04_645b:
    ld a, $81
    call func_1959
    bit 7, a
    ret nz
    ld hl, patch_15_rect
    jp func_04_669d
    .assert $ == $6469
patch_15_rect:
    .db $04, 4, 6, $FD
    .assert $ == $646D

; 0x16: until bit 7 of room 0x81.
func_04_646d:
    ld a, $81
    call func_1959
    bit 7, a
    ret nz
    ld hl, patch_16_rects
    call func_04_669d
    ld hl, patch_16_rects + 4
    jp func_04_669d
    .assert $ == $6481
patch_16_rects:
    .db $00, 4, 7, $FD
    .db $44, 4, 3, $FD
    .assert $ == $6489

; 0x17: room bit 7 clear, set, and set in area variant 3.
func_04_6489:
    call func_1956
    bit 7, a
    ld hl, patch_17_rects
    jr z, .fill
    ld hl, patch_17_rects + 4
    ld a, [area_variant]
    cp 3
    jr nz, .fill
    ld hl, patch_17_rects + 8
.fill:
    jp func_04_669d
    .assert $ <= $64A6

    .org $64A6
patch_17_rects:
    .db $04, 1, 3, $FD
    .db $14, 1, 3, $FA
    .db $14, 1, 3, $DC
    .assert $ == $64B2

; 0x18: until room bit 7.
func_04_64b2:
    call func_1956
    bit 7, a
    ret nz
    ld hl, patch_18_rect
    jp func_04_669d
    .assert $ == $64BE
patch_18_rect:
    .db $62, 2, 3, $FF
    .assert $ == $64C2

; 0x19: until room bit 7.
func_04_64c2:
    call func_1956
    bit 7, a
    ret nz
    ld hl, patch_19_rect
    call func_04_669d
    ld a, $FE
    ld l, $13
    ld [hl], a
    ld l, $22
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $64D9
patch_19_rect:
    .db $02, 3, 3, $FF
    .assert $ == $64DD

    .org $64DE
; The rectangle at BC once room bit 7 is set (patches 0x1A, 0x1B, 0x2C-0x2E).
patch_rect_on_bit_7:
    call func_1956
    bit 7, a
    ret z
    ld h, b
    ld l, c
    jp func_04_669d
    .assert $ == $64E9

; 0x2E.
func_04_64e9:
    ld bc, patch_2e_rect
    jr patch_rect_on_bit_7
patch_2e_rect:
    .db $59, 1, 3, $6D
    .assert $ == $64F2

; 0x2D.
func_04_64f2:
    ld bc, patch_2d_rect
    jr patch_rect_on_bit_7
patch_2d_rect:
    .db $77, 1, 4, $6D
    .assert $ == $64FB

; 0x1A.
func_04_64fb:
    ld bc, patch_1a_rect
    jr patch_rect_on_bit_7
patch_1a_rect:
    .db $3C, 6, 1, $6A
    .assert $ == $6504

; 0x1B.
func_04_6504:
    ld bc, patch_1b_rect
    jr patch_rect_on_bit_7
patch_1b_rect:
    .db $82, 1, 7, $6D
    .assert $ == $650D

; 0x2C.
func_04_650d:
    ld bc, patch_2c_rect
    jr patch_rect_on_bit_7
patch_2c_rect:
    .db $1B, 7, 1, $6A
    .assert $ == $6516

; 0x20: room bit 6 or 7: the later 3 x 3 block once game flag 0x12 is set or
; the tracked room's refresh bit sets it, else the earlier one.
func_04_6516:
    call func_1956
    and $C0
    ret z
    ld a, $12
    call func_30c7
    jr nz, .later
    ld a, [tracked_room_refresh_flags]
    bit 1, a
    ld hl, $654C
    jr z, .copy
    ld a, $12
    call func_30cd
.later:
    ld hl, $6555
.copy:
    ld de, room_tile_map + $36
    ld c, 3
.row:
    ld b, 3
.cell:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .cell
    ld a, e
    add a, $0D
    ld e, a
    dec c
    jr nz, .row
    ret
    .assert $ <= $654C

    .org $655E
; 0x21: 0x9C at 0x44 always; then a tile by room bit 7 and one by bit 6.
func_04_655e:
    ld a, $9C
    ld [room_tile_map + $44], a
    call func_1956
    ld b, a
    ld hl, room_tile_map + $55
    bit 7, b
    jr nz, .bit_7
    dec l
    ld [hl], $D6
    jr .bit_6
.bit_7:
    ld [hl], $BC
.bit_6:
    ld hl, room_tile_map + $65
    bit 6, b
    jr nz, .set
    dec l
    ld [hl], $D6
    ret
.set:
    ld [hl], $BC
    ret
    .assert $ <= $6589

    .org $6589
; 0x22: room bit 7.
func_04_6589:
    call func_1956
    bit 7, a
    ret z
    ld hl, room_tile_map + $03
    ld a, $AF
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld l, $13
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $65A2

    .org $65A2
; NZ when game flag 0x17 is set.
func_04_65a2:
    ld a, $17
    .assert $ == $65A4
func_04_65a4:
    jp func_30c7
    .assert $ == $65A7

; 0x23: game flag 0x17.
func_04_65a7:
    call func_04_65a2
    ret z
    ld hl, patch_23_rect
    jp func_04_669d
    .assert $ == $65B1
patch_23_rect:
    .db $44, 4, 5, $0F
    .assert $ == $65B5

; 0x24: game flag 0x17.
func_04_65b5:
    call func_04_65a2
    ret z
    ld hl, patch_24_rect
    jp func_04_669d
    .assert $ == $65BF
patch_24_rect:
    .db $04, 4, 5, $0F
    .assert $ == $65C3

; 0x25: game flag 0x17: the 5 x 5 block from cell 0x23.
func_04_65c3:
    call func_04_65a2
    ret z
    ld hl, $65E2
    ld de, room_tile_map + $23
    ld c, 5
.row:
    ld b, 5
.cell:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .cell
    ld a, e
    add a, $0B
    ld e, a
    dec c
    jr nz, .row
    ret
    .assert $ <= $65E2

    .org $65FB
; 0x27: bit 2 of group 4-6's room 0xF9.
func_04_65fb:
    ld a, [room_flags + $2F9]
    bit 2, a
    ret z
    ld a, $E8
    ld [room_tile_map + $43], a
    ret
    .assert $ == $6607

; 0x28: the second toggle byte cleared; unless the companion is 0x0C, by
; room bit 6 one tile or four.
func_04_6607:
    xor a
    ld [toggle_flags + 1], a
    ld a, [companion_id]
    cp $0C
    ret z
    call func_1956
    bit 6, a
    jr z, .clear
    ld a, $B0
    ld [room_tile_map + $66], a
    ret
.clear:
    ld hl, room_tile_map + $43
    ld a, $FD
    ld [hl+], a
    ld [hl], a
    ld l, $53
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $662B

    .org $662B
; 0x1D: game flag 0x16.
func_04_662b:
    ld a, $16
    call func_30c7
    ret z
    ld hl, room_tile_map + $73
    ld a, $40
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $663A

    .org $663A
; 0x2B: the one-shot room_gfx_variant, reset first: 1 and 3 load graphics,
; 2 and 4 up fill rectangles.
func_04_663a:
    ld hl, room_gfx_variant
    ld a, [hl]
    and a
    ret z
    ld [hl], 0
    dec a
    jr z, .group_b8
    dec a
    jr z, .rect
    dec a
    jr z, .group_b9
    ld hl, patch_2b_large
    jp func_04_669d
    .assert $ <= $6652

    .org $6652
patch_2b_large:
    .db $00, 11, 15, $AA
    .assert $ == $6656
func_04_663a.rect:
    ld hl, patch_2b_rect
    jp func_04_669d
func_04_663a.group_b9:
    ld a, $B9
    jp func_0602
    .assert $ <= $6667

    .org $6667
patch_2b_rect:
    .db $11, 9, 13, $8C
    .assert $ == $666B

    .org $666E
func_04_663a.group_b8:
    .inside $666F
    ld a, $B8
    jp func_0602
    .assert $ == $6673

; 0x2A: room bit 6.
func_04_6673:
    call func_1956
    bit 6, a
    ret z
    ld hl, room_tile_map + $14
    ld a, $6D
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld a, $6A
    ld [hl], a
    ld l, $27
    ld [hl], a
    ld l, $37
    ld [hl], a
    ld l, $47
    ld [hl], a
    ret
    .assert $ <= $6690

    .org $6690
; The cell-set list at HL: its tile at every cell up to the end byte 0xFF.
func_04_6690:
    ld a, [hl+]
    ld d, high(room_tile_map)
    ld b, a
.cell:
    ld a, [hl+]
    cp $FF
    ret z
    ld e, a
    ld a, b
    ld [de], a
    jr .cell
    .assert $ == $669D

; The rectangle record at HL: [first cell][rows][columns][tile]. Returns
; A = the tile and HL past the last cell written.
func_04_669d:
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld b, a
    ld a, [hl]
    ld h, high(room_tile_map)
.row:
    ld l, e
    push bc
.cell:
    ld [hl+], a
    dec b
    jr nz, .cell
    pop bc
    ld d, a
    ld a, e
    add a, $10
    ld e, a
    ld a, d
    dec c
    jr nz, .row
    ret
    .assert $ == $66B7

; Tile 0xA0 at each cell from HL whose bit is set in the grid at DE: B
; cells a row, bit 0 first, C rows 16 cells apart.
func_04_66b7:
    ld a, [de]
    inc de
    push bc
.cell:
    rrca
    jr nc, .next
    ld [hl], $A0
.next:
    inc hl
    dec b
    jr nz, .cell
    ld a, l
    add a, 8
    ld l, a
    pop bc
    dec c
    jr nz, func_04_66b7
    ret
    .assert $ == $66CC

; C = the place of room A in the spot room list, A = its spot_flags bit
; masked, Z when clear; a room the list does not hold has A = 0 and Z.
func_04_66cc:
    ld c, 0
    ld hl, spot_room_list
.next:
    cp [hl]
    jr z, .found
    inc hl
    jp .more                ; the list's end looked at in the free room
.found:
    ld a, c
    ld hl, spot_flags
    jp func_0205
    .assert $ == $66DF

; 16 rooms of map group 0, room k owning bit k of spot_flags; no end byte.
spot_room_list:
    .db $1F, $22, $38, $3B, $44, $3F, $75, $80, $89, $95, $A6, $AC, $C0, $EF, $F0, $C8
    .assert $ == $66EF

; The spot room list has no end byte: the search stops after its sixteen
; rooms, in the free room at the bank's end.
    .org $7F89
func_04_66cc.more:
    inc c
    bit 4, c
    jp z, func_04_66cc.next
    xor a
    ret
    .assert $ == $7F91

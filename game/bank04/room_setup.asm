; The room-specific setup after the room picture is drawn: the rooms its
; map group's list names run one of sixteen routines, which load extra
; object graphics, paste blocks into the picture, copy a pre-drawn picture
; from WRAM bank 2 into it, write blocks of the room maps, or set room-play
; flags. Given here: the routine and list tables, the two copy records of
; each picture, the two spot blocks, and the headers (place and size) of
; the picture and map blocks; their tile, attribute and collision bytes,
; the setup lists of groups 0-4 and the strips' tiles and attributes are
; the ROM's; the strip lists' addresses, ends and collision cells are given.
    .include "shared_names.inc"
    .bank 4

picture         equ $6AE4       ; func_04_6ae4 (tile_change_consumer.asm)
spot_test       equ $66CC       ; func_04_66cc (room_map_patches.asm)

    .org $66EF
func_04_66ef:
    ld a, [room_index]
    ld hl, room_setup_list_table
    call func_1dbc
    ret nc
    rst $00
    .assert $ == $66FA
room_setup_routine_table:
    .dw func_04_6810, func_04_6874, func_364f, func_04_68ba, func_04_6ada, func_04_6991, func_04_69d6, func_04_69fd
    .dw func_04_6a1a, func_04_6776, func_04_679d, func_04_67a1, func_04_67c8, func_04_67e9, func_04_6962, func_04_6a08
room_setup_list_table:
    .dw $672A, $6765, $6765, $6765, $6770, $6775, $6775, $6775
    .assert $ == $672A

    .org $6775
; Groups 5-7: no room.
    .db $00

; 9: object set 7 and a block at image row 4, column 8.
func_04_6776:
    ld a, 7
.load:
    call func_1646
    ld hl, setup_block_6781
    jp func_04_6a66
    .assert $ == $6781
setup_block_6781:
    .dw $D888
    .db 3, 4
    .assert $ == $6785

    .org $679D
; 10: the same block with object set 8.
func_04_679d:
    ld a, 8
    jr func_04_6776.load
    .assert $ == $67A1

; 11: a block at row 2, column 8, then object set 9.
func_04_67a1:
    ld hl, setup_block_67ac
.draw:
    call func_04_6a66
    ld a, 9
    jp func_1646
    .assert $ == $67AC
setup_block_67ac:
    .dw $D848
    .db 3, 4
    .assert $ == $67B0

    .org $67C8
; 12: a block at row 4, column 6, then object set 9.
func_04_67c8:
    ld hl, setup_block_67cd
    jr func_04_67a1.draw
    .assert $ == $67CD
setup_block_67cd:
    .dw $D886
    .db 3, 4
    .assert $ == $67D1

    .org $67E9
; 13: object set 0x0A and a block at row 4, column 8.
func_04_67e9:
    ld a, $0A
    call func_1646
    ld hl, setup_block_67f4
    jp func_04_6a66
    .assert $ == $67F4
setup_block_67f4:
    .dw $D888
    .db 3, 4
    .assert $ == $67F8

    .org $6810
; 0: with game flag 0x17, the chain from set 1, picture 0x55 pasted at row
; 6, column 8, and a map block.
func_04_6810:
    ld a, $17
    call func_30c7
    ret z
    ld e, 0
    call func_1632
    ld a, $55
    call func_0602
    ld hl, setup_copy_6832
    call func_04_6a8b
    ld hl, setup_copy_6838
    call func_04_6a8b
    ld hl, setup_map_683e
    jp func_04_6abc
    .assert $ == $6832
; [rows][columns][destination][source]
setup_copy_6832:
    .db 10, 10
    .dw $D8C8, $D000
setup_copy_6838:
    .db 10, 10
    .dw $DCC8, $D400
setup_map_683e:
    .dw room_tile_map + $34
    .db 5, 5
    .assert $ == $6842

    .org $6874
; 1: with game flag 0x17, the chain from set 1, picture 0x56 pasted at row
; 0, column 8, and a map block.
func_04_6874:
    ld a, $17
    call func_30c7
    ret z
    ld e, 0
    call func_1632
    ld a, $56
    call func_0602
    ld hl, setup_copy_6896
    call func_04_6a8b
    ld hl, setup_copy_689c
    call func_04_6a8b
    ld hl, setup_map_68a2
    jp func_04_6abc
    .assert $ == $6896
setup_copy_6896:
    .db 20, 10
    .dw $D808, $D140
setup_copy_689c:
    .db 20, 10
    .dw $DC08, $D540
setup_map_68a2:
    .dw room_tile_map + $04
    .db 2, 5
    .assert $ == $68A6

    .org $68BA
; 3: until room bit 6, two cells cleared and the strips of 691D.
func_04_68ba:
    call func_1956
    bit 6, a
    ret nz
    xor a
    ld [room_tile_map + $14], a
    ld [room_tile_map + $24], a
    ldh a, [rom_bank_shadow]
    ld b, a
    ldh a, [$70]
    ld c, a
    push bc
    ld de, setup_strips_691d
    .assert $ == $68D1
; The strips of the list at DE into the picture, then its collision cells;
; the ROM bank and SVBK from the word on the stack; object set 2.
func_04_68d1:
    ld h, d
    ld l, e
    ld a, 3
    ldh [$70], a
.strip:
    ld a, [hl+]
    and a
    jr z, .cells
    ld e, a
    ld a, [hl+]
    ld d, a                 ; the image address
.pair:
    ld a, [hl+]
    and a
    jr z, .strip
    ld b, a                 ; the tile
    ld c, [hl]              ; the attribute
    inc hl
    ld [de], a
    set 2, d
    ld a, c
    ld [de], a
    push hl
    ld hl, $0020
    add hl, de
    ld [hl], c              ; one image row down
    res 2, h
    inc b
    ld [hl], b              ; the tile after it
    pop hl
    res 2, d
    inc de
    jr .pair
.cells:
    ld a, [hl+]
    and a
    jr z, .done
    ld e, a
    ld d, high(room_collision_map)
    add a, a
    ld a, $0F
    jr nc, .wall
    res 7, e
    ld a, $05
.wall:
    ld [de], a
    jr .cells
.done:
    pop bc
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ldh [$70], a
    ld a, 2
    jp func_1646
    .assert $ <= $691D

; Routine 3's strips and collision cells. Given: each strip's image address
; and end byte, the list's end and the collision cells; the strips' tiles and
; attributes are the ROM's.
    .org $691D
setup_strips_691d:
    .dw $D80E
    .org $6925             ; past 3 pairs
    .db $00
    .dw $D850
    .org $692C             ; past 2 pairs
    .db $00
    .dw $D90A
    .org $6933             ; past 2 pairs
    .db $00
    .dw $D98B
    .org $6940             ; past 5 pairs
    .db $00
    .dw $D9CA
    .org $6945             ; past 1 pair
    .db $00
    .dw $D9CC
    .org $6954             ; past 6 pairs
    .db $00
    .db $00
    .db $07, $08, $18, $45, $E5, $66, $67, $75, $76, $77, $78, $00
    .assert $ == $6962

    .org $6962
; 14: until game flag 0x0A, the strips of 6975.
func_04_6962:
    ld a, $0A
    call func_30c7
    ret nz
    ldh a, [rom_bank_shadow]
    ld b, a
    ldh a, [$70]
    ld c, a
    push bc
    ld de, setup_strips_6975
    jp func_04_68d1
    .assert $ == $6975
; Routine 14's, given as routine 3's.
setup_strips_6975:
    .dw $D94A
    .org $697F             ; past 4 pairs
    .db $00
    .dw $D98A
    .org $698A             ; past 4 pairs
    .db $00
    .db $00
    .db $55, $56, $65, $66, $00
    .assert $ == $6991

    .org $6991
; 5: with game flag 0x16, the chain from set 9 and a block at row 2, column 12.
func_04_6991:
    ld a, $16
    call func_30c7
    ret z
    ld e, 8
    call func_1632
    ld hl, setup_block_69a2
    jp func_04_6a66
    .assert $ == $69A2
setup_block_69a2:
    .dw $D84C
    .db 4, 6
    .assert $ == $69A6

    .org $69D6
; 6: object set 1 and a block at row 2, column 11.
func_04_69d6:
    ld a, 1
    call func_1646
    ld hl, setup_block_69e1
    jp func_04_6a66
    .assert $ == $69E1
setup_block_69e1:
    .dw $D84B
    .db 3, 4
    .assert $ == $69E5

    .org $69FD
; 7: object set 1, a block at row 6, column 10, and on into routine 15.
func_04_69fd:
    ld a, 1
    call func_1646
    ld hl, setup_block_6a0e
    call func_04_6a66
    .assert $ == $6A08
; 15: no hittable objects from the secondary objects that would make them.
func_04_6a08:
    ld a, 1
    ld [pickup_transform_disabled], a  ; also hittable_spawn_blocked
    ret
    .assert $ == $6A0E
setup_block_6a0e:
    .dw $D8CA
    .db 2, 2
    .assert $ == $6A12

    .org $6A1A
; 8: once the room's spot is marked, its 0xE0 cell takes the spot tile, or
; the 2 x 2 block over it once the room's counter reaches 0x14; then the
; picture is drawn again. A found cell in the top row has no row above it
; for the block: its lower row alone is written then.
func_04_6a1a:
    ld a, [room_index]
    call spot_test
    ret z
    ld a, $E0
    call func_15ba
    ret nz
    ld e, l
    ld d, h
    ld hl, defeat_tally     ; also spot_counters
    ld a, c
    rst $10
    ld a, [hl]
    cp $14
    ld hl, setup_spot_small
    jr c, .write
    ld a, e
    sub $10
    jp c, spot_top_row
    ld e, a
    ld hl, setup_spot_large
.write:
    call func_04_6ac0
    jp picture
    .assert $ <= $6A46

    .org $6A46
; [rows][columns] then [tile][collision] pairs.
setup_spot_small:
    .db 1, 1, $F5, $00
setup_spot_large:
    .db 2, 2, $75, $0F, $76, $0F, $85, $0F, $86, $0F
    .assert $ == $6A54

; The 4-byte header at HL: E, D, B, C = bytes 0-3; A = C.
func_04_6a54:
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
    ret
    .assert $ <= $6A66

    .org $6A66
; The picture block at HL: [image address][rows][columns], then [tile]
; [attribute] pairs; SVBK kept.
func_04_6a66:
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    call func_04_6a54
.row:
    push bc
.column:
    ld a, [hl+]
    ld [de], a
    set 2, d
    ld a, [hl+]
    ld [de], a
    res 2, d
    inc de
    dec c
    jr nz, .column
    pop bc
    ld a, $20
    sub c
    call func_0068
    dec b
    jr nz, .row
    pop af
    ldh [$70], a
    ret
    .assert $ == $6A8B

; The copy record at HL: [rows][columns][destination in WRAM bank 3]
; [source in WRAM bank 2], rows 0x20 apart on both sides; SVBK kept.
func_04_6a8b:
    ldh a, [$70]
    push af
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.row:
    push bc
.column:
    ld a, 2
    ldh [$70], a
    ld b, [hl]
    inc hl
    ld a, 3
    ldh [$70], a
    ld a, b
    ld [de], a
    inc de
    dec c
    jr nz, .column
    pop bc
    ld a, $20
    sub c
    push af
    call func_0068
    pop af
    rst $10
    dec b
    jr nz, .row
    pop af
    ldh [$70], a
    ret
    .assert $ <= $6ABC

    .org $6ABC
; The map block at HL: [cell address][rows][columns], then [tile]
; [collision] pairs into both room maps.
func_04_6abc:
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    .assert $ == $6AC0
; The same from the rows byte at HL, at the cell address DE.
func_04_6ac0:
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
.row:
    push bc
.column:
    ld a, [hl+]
    ld [de], a
    dec d
    ld a, [hl+]
    ld [de], a
    inc d
    inc de
    dec c
    jr nz, .column
    pop bc
    ld a, $10
    sub c
    call func_0068
    dec b
    jr nz, .row
    ret
    .assert $ == $6ADA

; 4: items_disabled bit 1 and object set 3.
func_04_6ada:
    ld hl, items_disabled
    set 1, [hl]
    ld a, 3
    jp func_1646
    .assert $ == $6AE4

; The block of a found cell in the top row: its upper row would land past
; the maps (the index wraps to row 15, and the row after it into page D0),
; so only its lower row is written, at the found cell, and the picture is
; drawn again. In the bank's free room.
    .org $7FC2
spot_top_row:
    ld bc, $0102            ; one row of two cells
    ld hl, setup_spot_large + 6
    call func_04_6ac0.row
    jp picture
    .assert $ == $7FCE

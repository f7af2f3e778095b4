; The rebuild of a freshly decoded room tile map into the room as it now
; stands: cells and tile swaps chosen by the room's flag byte, the revealed
; cell, in map groups 4 and up the edge tiles with their objects and the
; toggle cells, extra object graphics in map groups 0-3, and last the room's
; own map patch. Of the bank's tables this listing gives the edge tile table,
; the word table of the patch key lists and the empty key list of map groups
; 6 and 7; the swap tables and lists, the flag cell lists, the toggle cell
; lists and the other patch key lists are the ROM's.
    .include "shared_names.inc"
    .bank 4

flag_swap_tables        equ $5E26   ; five tables of 8 words, for flag bits 0, 1, 2, 3 and 7
flag_cell_list_table    equ $6005   ; 8 words by map group
toggle_cells_group_4    equ $5F90
toggle_cells_group_5    equ $5FD1

    .org $5D94
func_04_5d94:
    call func_04_5fda
    call func_04_5de8
    call func_04_5f53
    ld e, 3                 ; map group 2: object graphics from set 4 on, and no more
    ld a, [map_group]
    cp 2
    jp z, func_1632
    cp 4
    jr nc, .edges
    call func_04_5dbc
    jp func_04_60ab
.edges:
    call func_04_5ebd
    call func_04_5f62
    jp func_04_60ab
    .assert $ == $5DBA

; Object graphics from set 7 on after a visit that marked the last place.
    .org $5DBC
func_04_5dbc:
    ld a, [last_map_position]
    cp 1
    ret nz
    ld e, 6
    jp func_1632
    .assert $ == $5DC7

; The tile swap list at DE: for each pair [new][old] every cell holding the
; old tile takes the new one, highest cell first; ends with A = 0 and DE at
; the list's end byte. B is kept.
func_04_5dc7:
    ld a, [de]
    and a
    ret z
    ld c, a
    inc de
    ld a, [de]
    inc de
    call func_15ba
    jr nz, func_04_5dc7
.write:
    ld [hl], c
    inc l
    dec l
    jr z, func_04_5dc7      ; cell 0x00 was the last one to examine
    dec l
    jr z, .cell_0
    call func_15be
    jr z, .write
    jr func_04_5dc7
.cell_0:
    cp [hl]                 ; from cell 0x00 func_15be would go round the page
    jr z, .write
    jr func_04_5dc7
    .assert $ <= $5DE8

; The swap lists of the flag bits 0-3 and 7 that are set, in that order.
    .org $5DE8
func_04_5de8:
    call func_1956
    ldh [hram_temp + 1], a
    ld b, a
    bit 0, b
    ld hl, flag_swap_tables
    call nz, func_04_5e1b
    bit 1, b
    ld hl, flag_swap_tables + $10
    call nz, func_04_5e1b
    bit 2, b
    ld hl, flag_swap_tables + $20
    call nz, func_04_5e1b
    bit 3, b
    ld hl, flag_swap_tables + $30
    call nz, func_04_5e1b
    bit 7, b
    ld hl, flag_swap_tables + $40
    call nz, func_04_5e1b
    ret
    .assert $ <= $5E1B

; The swap list that the table at HL gives for the map group.
    .org $5E1B
func_04_5e1b:
    ld a, [map_group]
    rst $18
    ld a, [hl+]
    ld d, [hl]
    ld e, a
    jp func_04_5dc7
    .assert $ <= $5E26

; Edge tiles 0x78-0x7F in cells 0xAE down to 0x01 of a room in a section.
    .org $5EBD
func_04_5ebd:
    ld a, [room_section]
    inc a
    ret z
    ld bc, room_tile_map + $AE
.cell:
    ld a, [bc]
    sub $78
    cp 8
    call c, func_04_5ed3
    dec c
    jr nz, .cell
    ret
    .assert $ <= $5ED3

    .org $5ED3
; Edge tile A (0-7) at cell C (B = high(room_tile_map)); BC is kept. While
; a room change enters the room, only the tiles of the side it enters from
; take part, and the one at the entry cell takes its replacement tile.
func_04_5ed3:
    ld hl, edge_tile_table
    add a, a
    rst $10
    ld a, [hl+]
    ldh [hram_temp + 1], a  ; the replacement tile
    ld e, [hl]              ; the creation byte
    ld a, [screen_transition]
    bit 3, a
    jr z, .object
    ld a, [transition_direction]
    xor 2
    ld d, a                 ; the side entered from
    ld a, e
    and 3
    cp d
    ret nz
    ld a, [controlled_object_page]
    ld h, a
    bit 0, d
    jr nz, .side
    ld l, player_object + obj_x
    ld a, [hl]
    swap a
    and $0F
    bit 1, d
    jr z, .entry            ; entering downward: row 0
    add a, $A0              ; upward: row 10
    jr .entry
.side:
    ld l, player_object + obj_y
    ld a, [hl]
    and $F0
    bit 1, d
    jr nz, .entry           ; entering to the right: column 0
    add a, $0E              ; to the left: column 14
.entry:
    cp c
    jr nz, .object
    ldh a, [hram_temp + 1]
    ld [bc], a
.object:
    bit 7, e
    ret nz
    call func_3ac6
    ret nz
    ld [hl], $1E
    inc l
    ld a, e
    and $7F
    ld [hl], a
    ld l, scripted_object + obj_y
    ld [hl], c              ; a cell index: the object makes it a position
    ret
    .assert $ <= $5F43

    .org $5F43
; Tiles 0x78-0x7F: replacement tile, creation byte (bit 7 no object, bits
; 0-1 the side, AND 0x7F the object's sub-id).
edge_tile_table:
    .db $A0, $80, $A0, $81, $A0, $82, $A0, $83
    .db $5E, $0C, $5D, $0D, $5E, $0E, $5D, $0F
    .assert $ == $5F53

; Tile 0xF0 at the room's revealed cell once its reveal has happened; a
; room without a record (cell 0xFF) has none in the map.
func_04_5f53:
    call func_1956
    bit 5, a
    ret z
    call .cell              ; carry: the cell lies in the map
    ret nc
    ld a, $F0
    ld [de], a
    ret
    .assert $ == $5F61

    .org $5F62
; The toggle cells of map groups 4 and 5: [room][mask][tile][cell] entries
; whose mask meets the second byte of toggle_flags.
func_04_5f62:
    ld a, [map_group]
    ld hl, toggle_cells_group_4
    cp 4
    jr z, .walk
    ld hl, toggle_cells_group_5
    cp 5
    ret nz
.walk:
    ld a, [room_index]
    ld b, a
    ld a, [toggle_flags + 1]
    ld c, a
    ld d, high(room_tile_map)
.entry:
    ld a, [hl+]
    and a
    ret z
    cp b
    ld a, [hl+]
    jr nz, .skip
    and c
    jr z, .skip
    ld a, [hl+]
    ld e, [hl]
    ld [de], a
    inc hl
    jr .entry
.skip:
    inc hl
    inc hl
    jr .entry
    .assert $ <= $5F90

; The flag cells of the map group: [room][mask][cell][tile] entries whose
; mask meets the room's flag byte; a mask of 0 ends the list.
    .org $5FDA
func_04_5fda:
    call func_1956
    ld c, a
    ld a, [room_index]
    ld b, a
    ld d, high(room_tile_map)
    ld a, [map_group]
    ld hl, flag_cell_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.entry:
    ld e, [hl]
    inc hl
    ld a, [hl+]
    and a
    ret z
    and c
    jr z, .skip
    ld a, e
    cp b
    jr nz, .skip
    ld e, [hl]
    inc hl
    ld a, [hl+]
    ld [de], a
    jr .entry
.skip:
    inc hl
    inc hl
    jr .entry
    .assert $ <= $6005

; The room's map patch, when its map group lists the room.
    .org $60AB
func_04_60ab:
    ld a, [room_index]
    ld hl, room_patch_list_table
    call func_1dbc
    ret nc
    rst $00
    .assert $ == $60B6

; The patch key list of each map group: [room][patch number] pairs, a room
; of 0 ending them. Groups 2 and 3 share one, and so do 6 and 7, theirs
; empty.
    .org $6114
room_patch_list_table:
    .dw $6124, $6151, $6158, $6158, $6161, $616E, no_room_patches, no_room_patches
    .assert $ == $6124

    .org $6187
no_room_patches:
    .db $00

; The revealed cell, in the free room at the bank's end: DE = its address in
; room_tile_map, carry when it is one of the map's 176 cells.
    .org $7F80
func_04_5f53.cell:
    call func_109a
    ld d, high(room_tile_map)
    ld a, e
    cp $B0
    ret
    .assert $ == $7F89

; The world maps' cells and the queries the map subscreens share: the
; visited test of a cell, the cursor cell as a table index, the destination
; table, the covering of unvisited cells, and three game-state tests.
    .include "shared_names.inc"
    .bank 2

    .org $6545
; The second world map: A = row x 11 + column of the cursor cell, carry.
; Else A = the cell, no carry. BC, DE, HL kept.
func_02_6545:
    ld a, [screen_state]
    rrca
    ld a, [map_cursor_cell]
    ret nc
    push bc
    ld b, a
    swap a
    and $0F
    ld c, a
    add a, a
    add a, a
    add a, c
    ld c, a
    ld a, b
    sub c                   ; 16 a row less 5 a row
    pop bc
    scf
    ret
    .assert $ == $655D

func_02_655d:
    ld a, [map_cursor_cell]
    .assert $ == $6560
; A = cell: A = its room-flag byte, NZ when visited. Cell 0xC9 of the first
; map is read from room 0x0B of the second. BC, DE, HL kept.
func_02_6560:
    push hl
    ld l, a
    ld a, [screen_state]
    rrca
    ld h, high(room_flags) + 1
    jr c, .read
    dec h
    ld a, l
    cp $C9
    jr nz, .read
    ld hl, room_flags + $10B
.read:
    ld a, [hl]
    pop hl
    bit 4, a
    ret
    .assert $ <= $657D

    .org $65F6
; A = record index: HL = the record of the destination table, C = A.
func_02_65f6:
    ld c, a
    add a, a
    add a, c
    call func_02_660c
    rst $10
    ret
    .assert $ == $65FE

; A = room: HL = byte 1 of its record, Z and no carry; an empty record met
; first: Z and carry. C = the room.
func_02_65fe:
    ld c, a
    call func_02_660c
.record:
    ld a, [hl+]
    and a
    scf
    ret z
    cp c
    ret z
    inc hl
    inc hl
    jr .record
    .assert $ == $660C

; HL = the destination table. A and the flags kept.
func_02_660c:
    ld hl, $6C4F            ; map_destination_table
    ret
    .assert $ <= $6612

    .org $6670
; Covers the cells not visited with tile 4 (palette 2, VRAM bank 1). Leaves
; WRAM bank 4 mapped.
func_02_6670:
    ld a, 4
    ldh [$70], a
    ld a, [screen_state]
    rrca
    ld hl, menu_bg_map + $22    ; 16 x 16 from row 1, column 2
    ld bc, $1010
    jr nc, .rows
    ld hl, menu_bg_map + $A4    ; 8 x 11 from row 5, column 4
    ld bc, $080B
.rows:
    ld d, 0
.row:
    push hl
    push bc
    ld e, d
.cell:
    ld a, e
    call func_02_6560
    jr nz, .next
    ld [hl], $04
    set 2, h
    ld [hl], $0A
    res 2, h
.next:
    inc hl
    inc e
    dec c
    jr nz, .cell
    pop bc
    pop hl
    ld a, $20
    rst $10
    ld a, d
    add $10
    ld d, a
    dec b
    jr nz, .row
    ret
    .assert $ == $66AB

; NZ when game flag 0x17 is set.
func_02_66ab:
    ld a, $17
    jp func_30c7
    .assert $ == $66B0

; NZ when game flag 0x16 is set.
func_02_66b0:
    ld a, $16
    jp func_30c7
    .assert $ == $66B5

; NZ when room 0xAF of page C8 was visited.
func_02_66b5:
    ld a, [room_flags + $1AF]
    and $10
    ret
    .assert $ == $66BB

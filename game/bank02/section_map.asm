; The floor map of the current section: the tall column of its floor grids
; built once, a tile per room from what the player has seen and the
; section items held; the 18 rows of it shown; and the floor labels.
    .include "shared_names.inc"
    .bank 2

    .org $66E1
; A label row for each floor drawn, from the top floor down. Leaves WRAM
; bank 4 mapped.
func_02_66e1:
    ld a, 4
    ldh [$70], a
    ld a, [room_section]
    ld hl, map_label_row_table
    rst $10
    ld a, [hl]
    ld hl, menu_bg_map + $A0
    rst $10
    ld d, h
    ld e, l
    ld a, [section_record + 3]
    ld c, a
.floor:
    call func_02_6462       ; the third flag
    jr nz, .label
    ld a, c
    dec a
    ld hl, map_shown_floors
    call func_0205
    jr z, .row              ; the row keeps what was drawn
.label:
    push de
    ld a, [section_record + 4]
    add a, c
    dec a
    add a, a
    ld hl, map_floor_label_table
    rst $10
    ld b, 2
    ld a, [hl+]
    call func_02_673a
    ld a, [hl]
    call func_02_673a
    ld a, $9C
    call func_02_673a
    inc de                  ; column 3 stays
    ld b, 4
    ld a, $AA
    call func_02_673a
    ld a, $AB
    call func_02_673a
    pop de
.row:
    ld a, $20
    add a, e
    ld e, a
    jr nc, .next
    inc d
.next:
    dec c
    jr nz, .floor
    ret
    .assert $ <= $673A

    .org $673A
; Tile A with attribute B at DE; DE + 1.
func_02_673a:
    ld [de], a
    set 2, d
    ld a, b
    ld [de], a
    res 2, d
    inc de
    ret
    .assert $ == $6743

; The column of every floor's grid, top floor first, 8 tiles a row: 5 blank
; rows, 10 rows a floor (its grid and 2 blank, or all blank when it is not
; drawn), 3 blank. WRAM bank 4 mapped; the grids are read from bank 2.
func_02_6743:
    ld de, map_floor_buffer
    ld a, 40
    call func_02_6786
    ld a, [section_record + 3]
    ldh [hram_temp + 3], a  ; floors left
.floor:
    call func_02_6820
    ld a, 80
    jr z, .fill
    ldh a, [hram_temp + 3]
    dec a
    call func_02_6854
    ld a, 64
    ldh [hram_temp + 2], a  ; cells left
.cell:
    ld a, 2
    ldh [$70], a
    ld b, [hl]
    inc hl
    ld a, 4
    ldh [$70], a
    ld a, b
    call func_02_67da
    ld [de], a
    inc de
    ldh a, [hram_temp + 2]
    dec a
    ldh [hram_temp + 2], a
    jr nz, .cell
    ld a, 16
.fill:
    call func_02_6786
    ldh a, [hram_temp + 3]
    dec a
    ldh [hram_temp + 3], a
    jr nz, .floor
    ld a, 24
    .assert $ == $6786

; A blank tiles from DE on. BC kept.
func_02_6786:
    push bc
    ld b, a
    ld a, $AD
.tile:
    ld [de], a
    inc de
    dec b
    jr nz, .tile
    pop bc
    ret
    .assert $ == $6791

; The 18 rows of the column from map_view_row on, into columns 10-17 of the
; page image, each tile's palette by its kind.
func_02_6791:
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    ld a, [map_view_row]
    ld l, a
    ld h, 0
    add hl, hl
    add hl, hl
    add hl, hl
    ld bc, map_floor_buffer
    add hl, bc
    ld de, menu_bg_map + 10
    ld a, 18
.row:
    push af
    ld c, 8
.cell:
    ld a, [hl+]
    ld b, 0
    cp $83
    jr z, .put
    cp $AD
    jr z, .put
    ld b, 2
    cp $AE
    jr z, .put
    ld b, 4
    cp $AF
    jr z, .put
    ld b, 5
.put:
    call func_02_673a
    dec c
    jr nz, .cell
    ld a, 24
    add a, e
    ld e, a
    jr nc, .next
    inc d
.next:
    pop af
    dec a
    jr nz, .row
    pop af
    ldh [$70], a            ; and on into the room tile with it, unused
    .assert $ == $67DA

; A = room number: A = its tile on the grid. BC, DE, HL kept.
func_02_67da:
    and a
    jr nz, .room
    ld a, $AC
    ret
.room:
    push bc
    push de
    push hl
    ld l, a
    ld a, [section_record]  ; the page of the section's room flags
    ld h, a
    ld d, [hl]
    ld b, l
    call func_1a9d
    ld e, b                 ; the room byte
    ld a, e
    cp $60
    jr z, .empty
    cp $70
    jr z, .empty
    call func_02_6833
    jr nz, .done
    bit 4, d
    jr z, .unvisited
    ld a, d
    or e
    and $0F
    add $B0
    jr .done
.unvisited:
    call func_02_6462       ; the third flag
    ld a, $AF
    jr nz, .done
.empty:
    ld a, $AC
.done:
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $6820

    .org $6820
; NZ when the floor FF8D - 1 is drawn: with the third flag, or when it is
; among the floors shown. HL kept.
func_02_6820:
    call func_02_6462       ; the third flag
    ret nz
    push hl
    ldh a, [hram_temp + 3]
    dec a
    ld hl, map_shown_floors
    call func_0205
    pop hl
    ret
    .assert $ <= $6833

    .org $6833
; D = room flag byte, E = room byte: the special tile with the second
; flag, else 0 (Z).
func_02_6833:
    call func_02_6456       ; the second flag
    ret z
    ld a, e
    and $70
    cp $40
    jr nz, .kind
    ld a, $83
    and a
    ret
.kind:
    cp $20
    jr z, .mark
    cp $30
    jr nz, .none
.mark:
    bit 5, d
    jr nz, .none
    ld a, $AE
    and a
    ret
.none:
    xor a
    ret
    .assert $ == $6854

; A = floor: HL = its grid, DC00 + 64 x A.
func_02_6854:
    swap a
    ld l, a
    ld h, high(section_room_grids) >> 2
    add hl, hl
    add hl, hl
    ret
    .assert $ <= $685F

    .org $685F
; The two label tiles by section_record byte 4 + floor number.
map_floor_label_table:
    .db $9B, $93, $9B, $92, $9B, $91, $80, $91, $80, $92, $80, $93
    .db $80, $94, $80, $95, $80, $96, $80, $97, $80, $98
    .assert $ == $6875

; By section: the first label row's offset from row 5.
map_label_row_table:
    .db $80, $80, $80, $80, $60, $80, $40, $60, $60, $60, $60, $60
    .assert $ == $6881

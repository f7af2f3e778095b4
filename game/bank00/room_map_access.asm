; The room's maps: room_tile_map (0xCF00) and room_collision_map (0xCE00),
; one byte per 16 x 16 cell, indexed by (y AND 0xF0) OR (x >> 4) with no
; bounds check, and the copy of the tile map the room was built with in
; WRAM bank 3. Tiles and collision bytes by position or under the current
; record (D:active_object_class), a tile set with its collision byte, the
; collision map derived after a room build with its boundary walls, and
; searches of the tile map.
    .include "shared_names.inc"
    .bank 0

; Tile A into cell C with its collision byte from tile_collision_table; A =
; L = that byte, B = 0xCE, H = 0xDB, SVBK left 0. The copy is not changed.
    .org $140A
func_140a:
    ld b, high(room_tile_map)
    ld [bc], a
    call func_155c
    ld b, high(room_collision_map)
    ld [bc], a
    ret
    .assert $ == $1414

; Tile B into cell C of the build-time copy (WRAM bank 3); SVBK, the flags
; and C, DE, HL as found, A = the SVBK value, B = 0xDF.
func_1414:
    ldh a, [$70]
    push af
    ld a, $03
    ldh [$70], a
    ld a, b
    ld b, high(room_tile_map_copy)
    .assert $ == $141E
func_141e:
    ld [bc], a
    pop af
    ldh [$70], a
    ret
    .assert $ == $1423

; The tile at the current record's y + B, x + C: B and C become that point.
func_1423:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    .assert $ == $1428
; The same with L at a record's y in page D.
func_1428:
    ld h, d
    ld a, [hl+]
    add a, b
    ld b, a
    inc l
    ld a, [hl]
    add a, c
    ld c, a
    jr func_1435
    .assert $ == $1432

; The tile under the current record (B = y, C = x; E = class + 0x0D).
func_1432:
    call func_2048
    .assert $ == $1435
; The tile at (B, C): A = it, HL = 0xCF00 + cell. BC, DE kept.
func_1435:
    ld a, c
    swap a
    and $0F
    ld l, a
    ld a, b
    and $F0
    or l
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    ret
    .assert $ == $1444

; Tile A in the cells above, right of, below and left of the current
; record's, tested in that order: Z and A = 0-3 (a direction) at the first,
; NZ and A = 0xFF at none. E = the record's cell; the neighbours wrap in the
; page.
func_1444:
    ldh [hram_temp + 1], a
    call func_2054
    ld e, a
    ld h, high(room_tile_map)
    ld a, $F0
    call func_146f
    ld a, $00
    ret z
    ld a, $01
    call func_146f
    ld a, $01
    ret z
    ld a, $10
    call func_146f
    ld a, $02
    ret z
    ld a, $FF
    call func_146f
    ld a, $03
    ret z
    ld a, $FF
    ret
    .assert $ == $146F

; Cell E + A of page H against the value kept at 0xFF8B: Z when equal.
func_146f:
    add a, e
    ld l, a
    ldh a, [hram_temp + 1]
    cp [hl]
    ret
    .assert $ == $1475

; The quarter of the current record's cell byte it stands on, tested as a
; quarter byte whatever the value (bit 3 top-left ... bit 0 bottom-right):
; A = 0 or 1, Z for 0, no carry. B = y, C = x, HL = the byte.
func_1475:
    call func_149b
    bit 3, b
    jr nz, .column
    rrca
    rrca
.column:
    bit 3, c
    jr nz, .bit
    rrca
.bit:
    and $01
    ret

; The write of func_2070, which does not fit its room. The flags are those
; func_149b gave.
solid_cell_write:
    ld a, l
    add a, $40              ; rows 12-14 become 0x00-0x2F
    cp $30
    ld a, [hl]
    jr c, .outside
    ld [hl], $0F
.outside:
    and a
    ret
    .assert $ <= $149B

; The collision byte under the current record (B = y, C = x).
    .org $149B
func_149b:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    .assert $ == $14A5
; The collision byte at (B, C): A = it, HL = 0xCE00 + cell, Z when free, no
; carry. BC, DE kept.
func_14a5:
    ld a, c
    swap a
    and $0F
    ld l, a
    ld a, b
    and $F0
    or l
    ld l, a
    .assert $ == $14B0      ; the neighbour-cell test jumps here with L
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ret
    .assert $ == $14B5, "the collision byte runs into the collision tests"

; The collision byte of tile A from tile_collision_table (WRAM bank 3):
; A = L = it, H = 0xDB, SVBK left 0. BC, DE kept.
    .org $155C
func_155c:
    ld l, a
    ld h, high(tile_collision_table)
    ld a, $03
    ldh [$70], a
    ld l, [hl]
    xor a
    ldh [$70], a
    ld a, l
    ret
    .assert $ == $1569

; The collision map from the tile map, cells 0x00-0xAF, then the walls
; around the room; SVBK 3 meanwhile, 0 afterwards.
func_1569:
    ld a, $03
    ldh [$70], a
    ld hl, room_tile_map
    ld d, high(tile_collision_table)
.cell:
    ld e, [hl]
    ld a, [de]
    dec h
    ld [hl+], a
    inc h
    ld a, l
    cp $B0
    jr nz, .cell
    call func_1584
    xor a
    ldh [$70], a
    ret
    .assert $ <= $1584

; The walls (0xFF) around the room: row 15 and column 15 of rows 0-10
; always (where positions just above or left of the room land); row 11 in
; the large rooms of groups 4-7, row 8 and column 10 in the small ones.
    .org $1584
func_1584:
    ld hl, room_collision_map + $F0
    call func_15a4
    ld hl, room_collision_map + $0F
    call func_15ad
    ld a, [map_group]
    cp $04
    ld hl, room_collision_map + $B0
    jr nc, func_15a4
    ld l, $80
    call func_15a4
    ld hl, room_collision_map + $0A
    jr func_15ad
    .assert $ == $15A4

; 16 bytes of 0xFF from HL up.
func_15a4:
    ld a, $FF
    ld b, $10
.byte:
    ld [hl+], a
    dec b
    jr nz, .byte
    ret
    .assert $ == $15AD

; 0xFF at HL and the 10 cells below it.
func_15ad:
    ld a, $FF
    ld de, $0010
    ld b, $0B
.cell:
    ld [hl], a
    add hl, de
    dec b
    jr nz, .cell
    ret
    .assert $ == $15BA

; The last cell of rows 0-11 holding tile A: Z and HL = its cell; none: NZ,
; HL = 0xCF00. A kept.
func_15ba:
    ld h, high(room_tile_map)
    ld l, $BF
    .assert $ == $15BE
; The same from cell L of page H down to cell 0 (the callers step past
; each match for the next).
func_15be:
    cp [hl]
    ret z
    dec l
    jr nz, func_15be
    cp [hl]
    ret
    .assert $ == $15C5

; The tile cell A had when the room was built: C = A, then as func_15c6.
func_15c5:
    ld c, a
    .assert $ == $15C6
; The build-time tile of cell C: A = E = L = it, B = its collision byte,
; carry when that is 0x01-0x0F (quarter-solid); H = 0xDB, SVBK as found.
func_15c6:
    ldh a, [$70]
    push af
    ld a, $03
    ldh [$70], a
    ld h, high(room_tile_map_copy)
    ld l, c
    ld e, [hl]
    ld h, high(tile_collision_table)
    ld l, e
    ld b, [hl]
    pop af
    ldh [$70], a
    ld a, b
    dec a
    cp $0F
    ld a, e
    ret
    .assert $ <= $15E9

; Make the current record's cell fully solid (0x0F, whatever it held): HL =
; the byte, A = its old value (Z when it was free), B = y, C = x. A cell of
; rows 12-14 is left alone: those bytes are loader_scratch and
; cell_claim_table, not the map.
    .org $2070
func_2070:
    call func_149b
    jp solid_cell_write
    .assert $ == $2076

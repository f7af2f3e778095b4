; Stand-ins for the room map access routines: a cell's new tile, the tile
; at an offset from the current record, the collision byte of a tile and the
; room's collision map. The boundary walls that the collision map gets
; afterwards are left out.
    .include "shared_names.inc"
    .bank 0

; Cell C gets tile A in room_tile_map and the tile's collision byte (WRAM
; bank 3) in room_collision_map; A = that byte. Left out: SVBK stays 3, and
; B and H are not the real routine's 0xCE and 0xDB. C, D, E kept.
    .org $140A
func_140a:
    ld h, high(room_tile_map)
    ld l, c
    ld [hl], a
    ld l, a
    ld a, 3
    jp .collision
    .assert $ <= $1414

    .org $3F3D              ; free room after func_3eba
.collision:
    ldh [$70], a
    ld h, high(tile_collision_table)
    ld a, [hl]
    ld l, c
    ld h, high(room_collision_map)
    ld [hl], a
    ret
    .assert $ <= $3F47

; A = the room_tile_map tile at the current record's y + B, x + C; B, C =
; that point, HL = its cell. DE kept.
    .org $1423
func_1423:
    jp .tile
    .assert $ <= $1428

    .org $3ED0              ; free room after func_3eba
.tile:
    ldh a, [active_object_class]
    add a, $0B              ; y
    ld l, a
    ld h, d
    ld a, [hl+]
    add a, b
    ld b, a
    inc l                   ; x
    ld a, [hl]
    add a, c
    ld c, a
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
    .assert $ <= $3EEB

; A = L = the collision byte of tile A, H = its page; SVBK = 0.
    .org $155C
func_155c:
    ld l, a
    ld h, high(tile_collision_table)
    ld a, 3
    ldh [$70], a
    ld l, [hl]
    xor a
    ldh [$70], a
    ld a, l
    ret
    .assert $ <= $1569

; Every cell's collision byte from its tile, with WRAM bank 3 mapped; SVBK
; = 0 afterwards.
func_1569:
    ld a, 3
    ldh [$70], a
    ld hl, room_tile_map
.cell:
    ld e, [hl]
    ld d, high(tile_collision_table)
    ld a, [de]
    dec h                   ; room_collision_map
    ld [hl], a
    inc h
    inc l
    ld a, l
    cp $B0
    jr nz, .cell
    xor a
    ldh [$70], a
    ret
    .assert $ <= $1584

; A = the room_tile_map byte of the cell of y B, x C; HL = its address.
    .org $1435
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
    .assert $ <= $1444

; Z and L = the highest cell from 0xBF down that holds tile A; NZ when none.
    .org $15BA
func_15ba:
    jp .search
    .assert $ <= $15BE

    .org $3F90              ; free room after func_3eba
.search:
    ld hl, room_tile_map + $C0
.cell:
    dec l
    cp [hl]
    ret z
    inc l
    dec l
    jr nz, .cell
    inc l                   ; NZ
    ret
    .assert $ <= $3F9C

; Stand-ins for the room map access routines: the tile at an offset from
; the current record, under it and at a point, the collision byte of a tile,
; of the cell under a record and at a point, and the room's collision map.
; The boundary walls that the collision map gets afterwards are left out.
    .include "shared_names.inc"
    .bank 0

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

; A = the room_tile_map tile under the current record, HL = its cell.
    .org $1432
func_1432:
    call $2048              ; func_2048: B = y, C = x
    .assert $ == $1435
; A = the tile at y B, x C, HL = its cell; B and C kept.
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

; A = the collision byte of the cell under the record at class offset 0x00
; of page D (whatever active_object_class holds), flags from it; B = y, C =
; x, HL = its address.
    .org $149B
func_149b:
    ld h, d
    ld l, player_object + obj_y
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    jr func_14a5
    .assert $ <= $14A5

    .org $14A5
; B = y, C = x: A = the collision byte of that cell, flags from it, HL =
; its address; B and C kept.
func_14a5:
    ld a, c
    swap a
    and $0F
    ld l, a
    ld a, b
    and $F0
    or l
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ret
    .assert $ <= $14B5

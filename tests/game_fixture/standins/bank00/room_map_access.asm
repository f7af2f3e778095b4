; Stand-ins for the room map access routines: the tile at an offset from
; the current record, the collision byte of a tile and the room's collision
; map. The boundary walls that the collision map gets afterwards are left
; out.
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

; Z and L = the highest cell from 0xBF down that holds tile A (H = 0xCF);
; NZ and L = 0 when none does (H is then another page). A, BC, DE kept.
    .org $15BA
func_15ba:
    ld l, $BF
    ld h, high(room_tile_map)
    .assert $ == $15BE
; The same from cell L down; entered with L = 0 it examines cell 0 alone.
func_15be:
    cp [hl]
    ret z
    jp .next
.none:
    inc h                   ; NZ, L = 0
    ret
    .assert $ <= $15C5

    .org $3F67              ; free room after func_3eba
.next:
    inc l
    dec l
    jp z, .none
    dec l
    jp func_15be
    .assert $ <= $3F70

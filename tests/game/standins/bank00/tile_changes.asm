; Stand-in for queueing a tile change.
    .include "shared_names.inc"
    .bank 0

; Cell C becomes tile A: an entry [tile][cell] in tile_change_ring (WRAM
; bank 2) after the one written last, and at once in room_tile_map and
; room_collision_map (the collision byte from WRAM bank 3). With the ring
; full nothing changes and Z is returned, else NZ. SVBK comes back; C and D
; are kept.
    .org $3A52
func_3a52:
    ld b, a
    ld hl, tile_change_ring_indices
    ld a, [hl+]             ; read
    ld e, a
    ld a, [hl]              ; write
    inc a
    and $1F
    cp e
    ret z
    ld [hl], a
    add a, a
    add a, low(tile_change_ring)
    ld l, a
    ld h, high(tile_change_ring)
    ldh a, [$70]
    ld e, a
    ld a, 2
    ldh [$70], a
    ld [hl], b
    inc l
    ld [hl], c
    ld a, 3
    ldh [$70], a
    ld h, high(tile_collision_table)
    ld l, b
    ld a, [hl]
    ld l, c
    jp .maps
    .assert $ <= $3A7C

    .org $3F67              ; free room after func_3eba
.maps:
    ld h, high(room_collision_map)
    ld [hl], a
    inc h                   ; room_tile_map; NZ
    ld [hl], b
    ld a, e
    ldh [$70], a
    ret
    .assert $ <= $3F70

; HL = the metatile record of metatile A (D000 + 8 A), BC = 8 A; DE kept.
    .org $3A4A
func_3a4a:
    call $01B7
    ld hl, metatile_table
    add hl, bc
    ret
    .assert $ <= $3A52

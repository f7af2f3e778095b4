; Room cells changed during play: the new tile goes into the room maps at
; once and into tile_change_ring (WRAM bank 2), from which the consumer of
; bank 0x04 redraws a few cells a frame. And the metatile records: the
; address of one, a copy of one, and a cell drawn from two of them.
    .include "shared_names.inc"
    .bank 0

; A metatile's record: C = its top-left tile number, B = its top-left
; attribute byte, the whole record copied to loader_scratch. A = the SVBK
; restored, flags as on entry; DE kept.
    .org $3A25
func_3a25:
    ld c, a
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    ld a, c
    call func_3a4a
    push de
    ld de, loader_scratch
    ld b, 8
    call func_0462
    pop de
    ld a, [loader_scratch + 4]
    ld b, a
    ld a, [loader_scratch]
    ld c, a
    pop af
    ldh [$70], a
    ret
    .assert $ <= $3A4A

; HL = the record of metatile A in metatile_table (WRAM bank 3), BC = 8 x A.
    .org $3A4A
func_3a4a:
    call func_01b7
    ld hl, metatile_table
    add hl, bc
    ret
    .assert $ == $3A52

; Cell C becomes tile A: after the ring entry written last, and at once in
; room_tile_map and room_collision_map. With 31 entries pending the ring is
; full: Z, and nothing changes at all; else NZ. A cell past the maps is
; refused alike. C, D and SVBK kept.
func_3a52:
    jp tile_change_cell_check
.queue:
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
    ld a, b
    call func_140a          ; both maps (leaves SVBK 0)
    ld a, e
    ldh [$70], a
    or 1
    ret
    .assert $ <= $3A7C

; Positions 0xB0-0xFF lie past both maps' 176 cells: nothing is written
; for them. In free room of the home bank, as the ring's code fills its own.
    .org $39A1
tile_change_cell_check:
    ld b, a
    ld a, c
    cp $B0
    jp c, func_3a52.queue
    xor a                   ; Z: refused
    ret
    .assert $ == $39AA

; A cell drawn from two metatiles, mode A: the base FF8F with one half taken
; from the overlay FF8E, at cell FF8C (bank 0x04's routine). The maps do not
; change. SVBK and the ROM bank come back, A = the SVBK; DE kept.
    .org $3A7C
func_3a7c:
    ld c, a
    ldh a, [$70]
    ld b, a
    ldh a, [rom_bank_shadow]
    push af
    push bc
    push de
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    call func_04_6ba6
    pop de
    pop bc
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, b
    ldh [$70], a
    ret
    .assert $ == $3A9C

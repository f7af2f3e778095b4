; Stand-ins for the section grid look-ups and the game-flow trampolines.
    .include "shared_names.inc"
    .bank 0

; A = entry section_grid_position (0x2D65) or entry A (0x2D68) of floor
; section_floor of section_room_grids (WRAM bank 2, 0x40 bytes a floor);
; 0xFF8B = the entry; SVBK = 0 afterwards. BC, DE kept.
    .org $2D65
func_2d65:
    ld a, [section_grid_position]
    .assert $ == $2D68
func_2d68:
    ldh [hram_temp + 1], a
    push bc
    ld c, a
    ld a, [section_floor]
    rrca
    rrca
    ld b, a                 ; floor rotated: bits 7-6 its low bits
    and $C0
    or c
    ld l, a
    jp .grid
    .assert $ <= $2D7A

    .org $3F23              ; free room after func_3eba
.grid:
    ld a, b
    and $3F
    add a, high(section_room_grids)
    ld h, a
    ld a, 2
    ldh [$70], a
    ld l, [hl]
    xor a
    ldh [$70], a
    ld a, l
    pop bc
    ret
    .assert $ <= $3F34

    .org $2DC5
; HL = word B of scene_placement_table (11:5744). B, C, D, E kept; the
; caller's bank and flags come back, A = that bank.
func_2dc5:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $11
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld hl, $5744
    ld a, b
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $2DDE

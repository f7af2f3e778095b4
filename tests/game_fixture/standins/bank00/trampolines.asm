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

; The white flash of bank 3 (03:51E0), by the far call.
    .org $2CA6
func_2ca6:
    ld e, $03
    ld hl, $51E0
    jp func_008a
    .assert $ <= $2CB8

; One blink step of bank 3 (03:51B4) with HL and B: A = 1 and NZ once the
; pattern has ended, else A = 0 and Z; B the same.
    .org $2CBA
func_2cba:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $51B4
    ld b, 1
    jr nz, .ended
    dec b
.ended:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, b
    or a
    ret
    .assert $ <= $2CD5

; screen_state - 1: Z at 0; HL = screen_state.
    .org $2DA2
func_2da2:
    ld hl, screen_state
    dec [hl]
    ret
    .assert $ <= $2DA7

; scene_phase + 1; HL = scene_phase.
    .org $2DA7
func_2da7:
    ld hl, scene_phase
    inc [hl]
    ret
    .assert $ <= $2DAC

; HL = word B of scene_placement_table (11:5744); B, C, D, E kept.
    .org $2DC5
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

; The status-bar sprites: the shadow OAM is emptied but none are drawn.
; SVBK = 0, A = 0, Z.
    .org $2DDE
func_2dde:
    call func_047b
    xor a
    ldh [$70], a
    ret
    .assert $ <= $2DF5

; The sprite list at E:HL into the shadow OAM with offsets B and C.
    .org $2DF5
func_2df5:
    ldh a, [rom_bank_shadow]
    push af
    ld a, e
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0d3d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $2E08

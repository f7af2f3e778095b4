; Stand-ins for the section grid look-ups.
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

; The section set-up of bank 0x01 when room_properties has bit 3; the
; caller's bank comes back.
    .org $2CFD
func_2cfd:
    ld a, [room_properties]
    bit 3, a
    ret z
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $54C1              ; func_01_54c1
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $2D17

; Bit 4 of the current room's flag byte.
    .org $2D24
func_2d24:
    call $1956              ; func_1956
    set 4, [hl]
    ret
    .assert $ <= $2D2A

; section_room_byte = byte room_index of 01:4D41 (groups 4 and 6) or
; 01:4E41 (groups 5 and 7); the caller's bank comes back.
    .org $2D2A
func_2d2a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [map_group]
    sub 4
    and 1
    add a, $4D
    ld h, a
    ld a, [room_index]
    add a, $41
    ld l, a
    jr nc, .byte
    inc h
.byte:
    ld a, [hl]
    ld [section_room_byte], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $2D54

; A step of bank-0x03 cutscene E: no cutscene runs.
    .org $2DB1
func_2db1:
    ret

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

    .org $2C8F
; B = byte B of scene_duration_table (03:54E0). The caller's bank comes back.
func_2c8f:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld hl, $54E0
    ld a, b
    rst $10
    ld b, [hl]
    jp func_2dde.restore
    .assert $ <= $2CA4

    .org $2CA6
; All palettes white through the alternate buffer (03:51E0). A = the
; caller's bank, F as on entry.
func_2ca6:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $51E0
    jp func_2dde.restore
    .assert $ <= $2CB8

    .org $2CBA
; One frame of the palette flash (03:51B4, counter HL, pattern B): A = 1 and
; NZ when it reports its end, else A = 0 and Z. The caller's bank comes back.
func_2cba:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $51B4
    pop hl
    ld a, h
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, 0
    ret z
    inc a
    ret
    .assert $ <= $2CD5

    .org $2DA2
; screen_state - 1: Z at 0. HL = screen_state, A kept.
func_2da2:
    ld hl, screen_state
    dec [hl]
    ret
    .assert $ <= $2DA7

    .org $2DAC
; The scene's step + 1. HL = scene_step.
func_2dac:
    ld hl, scene_step
    inc [hl]
    ret
    .assert $ == $2DB1

    .org $2DDE
; The status bar's sprites (bank 0x02): none is drawn; SVBK = 0.
func_2dde:
    xor a
    ldh [$70], a
    ret
; The end of the stand-ins that map a bank: the caller's bank again, A and
; F as on entry.
.restore:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $2DF5

    .org $2DF5
; The sprite list at HL of ROM bank E, at offset B, C (func_0d3d). The
; caller's bank comes back.
func_2df5:
    ldh a, [rom_bank_shadow]
    push af
    ld a, e
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $0D3D
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2E08

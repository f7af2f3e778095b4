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

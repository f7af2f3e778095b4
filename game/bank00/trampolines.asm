; Crossings from one switchable bank to another through the home bank:
; each maps a fixed bank, calls one routine or reads one table entry there
; and gives the caller back its bank and its flags (A = that bank). Beside
; them a few one-line routines of the game-state code and the lookups in
; the section's floor grids.
    .include "shared_names.inc"
    .bank 0

; B = wait time B of the table 03:54E0; HL = its address.
    .org $2C8F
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
    pop af
    ldh [rom_bank_shadow], a
    .inside $2CA4           ; read as code by nothing
    ld [$2222], a
    ret
    .assert $ == $2CA6

; Whiten the screen (03:51E0).
func_2ca6:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_51e0
    pop af
    ldh [rom_bank_shadow], a
    .inside $2CB8
    ld [$2222], a
    ret
    .assert $ == $2CBA

; One blink step of sequence B, counter at HL (03:51B4): A = B = 1 (NZ)
; once the sequence has ended, else 0 (Z). The callee's flag is carried
; across the bank restore in B.
func_2cba:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_51b4
    ld b, $00
    jr z, .step
    inc b
.step:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, b
    or a
    ret
    .assert $ == $2CD5

; The second character's handler of ids 0x0F-0x12 (06:69C9).
func_2cd5:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_06_69c9
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2CE9

; The handler of the scripted sequences of id 0x08 (06:6DEC).
func_2ce9:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_06_6dec
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2CFD

; The floor grids of the current section (01:54C1); nothing (A = 0, Z)
; without bit 3 of room_properties.
func_2cfd:
    ld a, [room_properties]
    and $08
    ret z
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_54c1
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2D17

; Set bit 4 of the current room's flag byte: HL = it. BC kept.
    .org $2D24
func_2d24:
    call func_1956
    set 4, [hl]
    ret
    .assert $ == $2D2A

; section_room_byte = the byte for room_index in the per-room table of the
; map group's parity (groups 4 and 6, 5 and 7; bank 0x01). HL = the table
; byte, B = 0, C = room_index.
func_2d2a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [map_group]
    and $01                 ; (map_group - 4) AND 1
    ld hl, $4D3D
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    ld c, a
    ld b, $00
    add hl, bc
    ld a, [hl]
    ld [section_room_byte], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $2D54

; HL = the current floor's grid in section_room_grids (the caller maps
; WRAM bank 2). BC, DE kept.
    .org $2D54
func_2d54:
    push bc
    push de
    ld a, [section_floor]
    ld c, $40
    call func_019d          ; HL = A x C
    ld de, section_room_grids
    add hl, de
    pop de
    pop bc
    ret
    .assert $ == $2D65

; A = L = the room_index at section_grid_position of the current floor;
; Z, SVBK left 0. BC, DE kept.
func_2d65:
    ld a, [section_grid_position]
    .assert $ == $2D68
; The same at grid entry A.
func_2d68:
    ldh [hram_temp + 1], a
    ld a, $02
    ldh [$70], a
    call func_2d54
    ldh a, [hram_temp + 1]
    rst $10
    ld l, [hl]
    xor a
    ldh [$70], a
    ld a, l
    ret
    .assert $ == $2D7A

; Start the path program HL of the current object (0D:798F).
func_2d7a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0D
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0d_798f
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2D8E

; The next command of the current object's path program (0D:79AE, inside
; the translation of 0D:798F).
func_2d8e:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0D
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call path_next_command
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2DA2

; screen_state - 1: Z when it reaches 0. HL = 0xCBB3.
func_2da2:
    ld hl, screen_state
    dec [hl]
    ret
    .assert $ == $2DA7

; Byte 12 of screen_vars + 1. HL = 0xCBC1.
func_2da7:
    ld hl, scene_phase
    inc [hl]
    ret
    .assert $ == $2DAC

    .org $2DB1
; Start or run cutscene E (03:54EC).
func_2db1:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_54ec
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2DC5

; HL = the object placement list B of a scripted scene (word B of
; scene_placement_table, 11:5744). BC, DE kept.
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
    .assert $ == $2DDE

; The status-bar sprites (02:4C97, which selects WRAM bank 4); SVBK 0
; afterwards. A = 0, Z, no carry.
func_2dde:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $02
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_02_4c97
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ldh [$70], a
    ret
    .assert $ == $2DF5

; The sprite list at HL of bank E into the shadow OAM at offsets B, C
; (func_0d3d, called directly).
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
    .assert $ == $2E08

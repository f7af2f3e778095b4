; The 2x2-tile picture of a thing in the WRAM-4 page image, from the tile
; blocks of bank 0x1C: [tile][attribute] for top left, top right, bottom
; left, bottom right.
    .include "shared_names.inc"
    .bank 2

    .org $722F
; A = the code, DE = the top left in the page image. 0xFF draws nothing,
; 0xFE the level of item 0x2C (block 0x40 + level), other codes with bit 6
; an unrevealed thing (block 0x40), the rest block A itself.
func_02_722f:
    inc a
    ret z
    inc a
    jr z, .level
    dec a
    dec a
    bit 6, a
    jr z, .block
    ld a, $40
    jr .block
.level:
    ld a, [item_2c_level]
    add $40
    .assert $ == $7243
.block:
    ld hl, $57A0            ; menu_tile_block, bank 0x1C
    add a
    rst $18
    rst $18                 ; 8 bytes a block
    push de
    call func_1abd
    pop hl
    ld e, low(loader_scratch)
    call func_02_7260
    inc l                   ; the right column: the low byte only
    call func_02_7260
    jp tile_block_lower_row
    .assert $ <= $7260

    .org $7260
; One pair from DE (E + 2): the tile at HL, its attribute at HL + 0x400.
func_02_7260:
    ld a, [de]
    ld [hl], a
    inc e
    set 2, h
    ld a, [de]
    ld [hl], a
    inc e
    res 2, h
    ret
    .assert $ == $726B

; The tail of the block drawing (free room): the lower row.
    .org $7F20
tile_block_lower_row:
    ld bc, $1F
    add hl, bc
    call func_02_7260
    inc l
    jp func_02_7260

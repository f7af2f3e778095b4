; The tile-block dictionary of bank 0x17 (4000-7F29), through which a
; tileset's metatile map becomes metatile_table. Only its header, entries
; 0 and 2 and the blocks they name are known; the other entries and blocks
; are not placed here.
    .include "shared_names.inc"

    .bank $17

    .org $4000
tile_block_dictionary:
    .dw .tile_blocks
    .dw .attribute_blocks
; Entries of three bytes from 4004: tile block bits 0-7, then bits 8-11 of
; the tile block over bits 8-11 of the attribute block, then attribute
; block bits 0-7.
    .db $00, $00, $00       ; 0: tile block 0, attribute block 0
    .org $400A
    .db $01, $00, $02       ; 2: tile block 1, attribute block 2

    .org $5ADA
; Four tile numbers a block, top-left first.
.tile_blocks:
    .db $80, $80, $80, $80  ; 0
    .db $67, $67, $66, $66  ; 1

    .org $769E
; Four attribute bytes a block, in the same order.
.attribute_blocks:
    .db $0E, $0E, $0E, $0E  ; 0
    .org $76A6
    .db $4C, $6C, $0C, $2C  ; 2
    .assert $ == $76AA

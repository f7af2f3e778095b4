; Stand-in for the further room map changes by map group, which stand for
; the game's change lists: the one change the stand-in makes is a setting
; of it, tile func_04_5d94.tile into cell func_04_5d94.cell (0xFF: none).
    .include "shared_names.inc"
    .bank 4

    .org $5D94
func_04_5d94:
    ld a, [.cell]
    ld l, a
    inc a
    ret z
    ld h, high(room_tile_map)
    ld a, [.tile]
    ld [hl], a
    ret
.cell:
    .db $FF
.tile:
    .db $00
    .assert $ <= $5DBA

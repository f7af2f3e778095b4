; Stand-in for the room layout decoders: the room's cells are cleared and
; no layout is decoded into them; bank 0x04, where the layout groups are
; listed, is left mapped.
    .include "shared_names.inc"
    .bank 0

    .org $3894
func_3894:
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld hl, room_tile_map
    ld b, $C0
    xor a
.cell:
    ld [hl+], a
    dec b
    jr nz, .cell
    ret
    .assert $ <= $38E0

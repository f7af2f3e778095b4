; Stand-ins for loading the tileset and expanding its metatiles (nothing is
; loaded; the routine ends as the real one does, with bank 0x17 mapped and
; SVBK = 0) and for one metatile's entry.
    .include "shared_names.inc"
    .bank 0

    .org $36B7
func_36b7:
    ld a, $17
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ldh [$70], a
    ret
    .assert $ <= $36DC

    .org $3A25
; The entry of metatile A: C = its top-left tile, B = that tile's
; attributes, both settings (func_3a25.tile, .attributes); DE kept.
func_3a25:
    ld a, [.tile]
    ld c, a
    ld a, [.attributes]
    ld b, a
    ret
.tile:
    .db 0
.attributes:
    .db 0
    .assert $ <= $3A4A

; Stand-in for loading the tileset and expanding its metatiles (nothing is
; loaded; the routine ends as the real one does, with bank 0x17 mapped and
; SVBK = 0). A metatile's entry (func_3a25) is the tile-change listing's.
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

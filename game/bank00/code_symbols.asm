; The glyph codes of the 64 symbols of the game's codes, in value order,
; then the zero that ends them as a glyph string. Shared by the code entry
; of bank 0x02 and the code services of bank 0x03.
    .include "shared_names.inc"
    .bank 0

    .org $00A1
code_symbol_list:
    .db "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    .db "abcdefghijklmnopqrstuvwxyz"
    .db "0123456789+/"
    .assert $ == $00E1
    .db $00
    .assert $ == $00E2

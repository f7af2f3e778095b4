; The characters of the player codes: byte n shows symbol n. Our choice:
; the capitals, the small letters, the digits, "!" and "?", all of them
; characters the code-entry screen offers and the glyph routine draws.
    .bank 0
    .org $00A1
code_alphabet:
    .ascii "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    .ascii "abcdefghijklmnopqrstuvwxyz"
    .ascii "0123456789!?"
code_alphabet_end:
    .assert $ == $00E1

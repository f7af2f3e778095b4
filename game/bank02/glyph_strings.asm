; The menus' glyph string drawer: each byte of a string becomes one 8x16
; glyph of two tiles at DE, by string number, from a zero-ended string, or
; for a count of glyphs.
    .include "shared_names.inc"
    .bank 2

; String A of the glyph string table (text data at 02:4DEE).
    .org $40C7
func_02_40c7:
    ld hl, $4DEE            ; glyph_string_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $40CE
; The zero-ended string at HL: bit 7 of B marks the mode.
func_02_40ce:
    set 7, b
    .assert $ == $40D0
; B glyphs from HL (bit 7 of B clear). 0x06 takes the next byte from glyph
; set 1; in zero-ended mode 0x00 ends and 0x01 is skipped.
func_02_40d0:
    ld a, [hl+]
    bit 7, b
    jr z, .glyph
    and a
    ret z
    cp $01
    jr z, func_02_40d0
.glyph:
    ld c, $00
    cp $06
    jr nz, .draw
    inc c
    ld a, [hl+]
.draw:
    call func_19a5
    bit 7, b
    jr nz, func_02_40d0
    dec b
    jr nz, func_02_40d0
    ret
    .assert $ == $40EE

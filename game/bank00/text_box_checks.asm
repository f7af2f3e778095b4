; Small services of the text box and the game's text drawing: the points
; total, the trail follower wrappers, the glyph converter of the text box
; engine (one-bit rows into two-bit tiles by the glyph style), the banked
; reads of the text stream and the text index, and the glyphs of the menu
; screens.
    .include "shared_names.inc"
    .bank 0

; tile_points += A, saturating at 0xFFFF. HL kept.
    .org $17FA
func_17fa:
    push hl
    ld hl, tile_points
    add a, [hl]
    ld [hl+], a
    jr nc, .done
    inc [hl]
    jr nz, .done
    ld a, $FF
    ld [hl-], a
    ld [hl], a
.done:
    pop hl
    ret
    .assert $ == $180B

; Make the current record the trail follower (bank 0x01). A = the bank
; restored, the flags as found.
func_180b:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_489d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $181F

; No trail follower. A = 0, Z, HL = 0xCCFE.
func_181f:
    xor a
    ld hl, trail_follower
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $1826

; The 16 rows of the one-bit glyph at HL (bank 0x1C) into the tile at BC
; (even) by the low nibble of glyph_style: 0 the row into both planes, 1
; 0xFF and the row, 2 the row and 0xFF; 3-15 copy 32 ready bytes and
; leave the high nibble as the style. The glyph at 1C:4860 always takes
; style 1. HL and BC end past what was read and written; E = 0.
    .org $18D6
func_18d6:
    ld e, $10
    ld a, h
    cp $48
    jr nz, .style
    ld a, l
    cp $60
    jr z, .one
.style:
    ld a, [glyph_style]
    and $0F
    jr z, .zero
    dec a
    jr z, .one
    cp $01
    jr z, .two
    ld e, $20
.raw:
    ld a, [hl+]
    ld [bc], a
    inc bc
    dec e
    jr nz, .raw
    ld a, [glyph_style]
    swap a
    and $0F
    ld [glyph_style], a
    ret
.zero:
    ld a, [hl+]
    ld [bc], a
    inc c                   ; the second byte of a row: C alone
    ld [bc], a
    inc bc
    dec e
    jr nz, .zero
    ret
.one:
    ld a, $FF
    ld [bc], a
    inc c
    ld a, [hl+]
    ld [bc], a
    inc bc
    dec e
    jr nz, .one
    ret
.two:
    ld a, [hl+]
    ld [bc], a
    inc c
    ld a, $FF
    ld [bc], a
    inc bc
    dec e
    jr nz, .two
    ret
    .assert $ == $1922

; A = the byte at HL of the text stream in bank text_bank (WRAM bank 7);
; bank 0x3F, the engine's, is mapped afterwards. HL, BC, DE and the flags
; kept.
func_1922:
    push bc
    ld a, [text_bank]
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld b, [hl]
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, b
    pop bc
    ret
    .assert $ == $1936

; A = the byte at HL of the text index in the bank of text_index_pointer,
; at 0x4000 of the next bank for HL from 0x8000; HL + 1. The caller's bank
; and flags come back; BC, DE kept.
func_1936:
    ldh a, [rom_bank_shadow]
    push af
    ld a, [text_index_pointer + 2]
    bit 7, h
    jr z, .read
    res 7, h
    set 6, h
    inc a
.read:
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [hl+]
    ldh [hram_temp + 1], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 1]
    ret
    .assert $ == $1956

; Menu glyph A to DE: from 1C:4000 for C bit 0, else from 1C:4720 (where
; glyphs below 0x0E draw glyph 0x20), each row XOR the mask in CBBA into
; both planes. DE + 32; HL, BC and the caller's bank kept.
    .org $19A5
func_19a5:
    push hl
    push bc
    ld hl, $4000
    bit 0, c
    jr nz, .base
    ld hl, $4720
    cp $0E
    jr nc, .base
    ld a, $20
.base:
    call func_01ac          ; BC = A x 16
    add hl, bc
    ldh a, [rom_bank_shadow]
    push af
    ld a, $1C
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [glyph_xor_mask]
    ld c, a
    ld b, $10
.row:
    ld a, [hl+]
    xor c
    ld [de], a
    inc de
    ld [de], a
    inc de
    dec b
    jr nz, .row
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop bc
    pop hl
    ret
    .assert $ == $19DD

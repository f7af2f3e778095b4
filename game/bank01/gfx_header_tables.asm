; The header tables of bank 0x01 that the home-bank loaders read: palette
; headers, graphics copy groups, graphics load groups, stream dictionaries
; and tile sets, each a word table indexed by a small number and pointing
; into runs of records that follow it; and the filler that ends the bank.
;
; Of these tables this listing holds the words the notes give (the first
; entry of each table, its last run, the entries that have no run of their
; own and the copy group that enters a run late), the whole dictionary
; table with its two headers, and the filler; and of the runs, with their
; words, the ones the notes give byte for byte: palette header 0x8D, copy
; groups 0x11 and 0x2E-0x30 and load group 0x96. The other entries and
; records are game data that the notes only describe.
    .include "shared_names.inc"
    .bank 1

    .org $6290
palette_header_table:       ; 190 words, palette headers 0x00-0xBD
    .dw $640C               ; header 0x00: the first run
    .org $6290 + 2 * $8D
    .dw .header_8d
    .org $6290 + 2 * $BD
    .dw $66CD               ; header 0xBD: the last run, one record
    .assert $ == $640C
; [bit 7 more, bit 6 OBJ, bits 5-3 first palette, bits 2-0 count - 1]
; [source in bank 0x16, low byte first]
    .org $65E3
.header_8d:                 ; background palettes 0-7
    .db $07, $E8, $48

    .org $66D0
gfx_copy_group_table:       ; 56 words, copy groups 0x00-0x37
    .dw $6740               ; group 0x00
    .org $66D0 + 2 * $03
    .dw $674C               ; group 0x03: the second record of group 0x02's run
    .org $66D0 + 2 * $11
    .dw .copy_11
    .org $66D0 + 2 * $2E
    .dw .copy_2e, .copy_2f, .copy_30
    .org $66D0 + 2 * $36
    .dw $6926, $6926        ; groups 0x36 and 0x37: no run of their own
    .assert $ == $6740
; [source bank, ROM or WRAM][source, high first][destination, high first,
; low nibble the VRAM bank][bit 7 more, units - 1]
    .org $67DC
.copy_11:                   ; row 3 of the WRAM-3 map buffer to the BG map
    .db $03, $DC, $60, $98, $61, $81    ; attributes, VRAM bank 1
    .db $03, $D8, $60, $98, $60, $01    ; tile numbers, VRAM bank 0
    .org $68E4
.copy_2e:
    .db $03, $D8, $00, $98, $C0, $93
    .db $03, $DC, $00, $98, $C1, $13
.copy_2f:
    .db $03, $D9, $40, $9A, $00, $8D
    .db $03, $DD, $40, $9A, $01, $0D
.copy_30:
    .db $06, $D3, $C0, $9F, $60, $83
    .db $06, $D7, $C0, $9F, $61, $03
    .assert $ == $6908

    .org $6926
gfx_load_group_table:       ; 187 words, graphics groups 0x00-0xBA
    .dw $6A9C               ; group 0x00
    .org $6926 + 2 * $96
    .dw .load_96
    .org $6926 + 2 * $B9
    .dw $7948               ; group 0xB9: the last run
    .assert $ == $6A9A
; [bits 7-6 packing, bits 5-0 source bank][source, high first]
; [destination, high first, low nibble the VRAM or WRAM bank]
; [bit 7 more, units - 1]
    .org $756A
.load_96:                   ; sources in bank 0x38
    .db $F8, $69, $A9, $88, $01, $FF    ; 128 tiles to VRAM bank 1 8800
    .db $F8, $71, $0A, $90, $01, $FF    ; and 9000
    .db $F8, $78, $28, $D0, $06, $BF    ; WRAM bank 6: D000, 64 units
    .db $F8, $79, $DC, $D4, $06, $BF    ; D400, 64
    .db $78, $7A, $A5, $D8, $06, $A7    ; D800, 40
    .db $78, $7B, $39, $DB, $06, $27    ; DB00, 40
    .assert $ == $758E

    .org $794E
; Dictionaries 0 and 1, then six entries that have no header of their own.
stream_dictionary_table:
    .dw .bank19, .bank16, tileset_table, tileset_table
    .dw tileset_table, tileset_table, tileset_table, tileset_table
; [bank, bit 7 = long references][address high][address low]
.bank19:
    .db $99, $40, $00
.bank16:
    .db $16, $5E, $58
    .assert $ == $7964

tileset_table:              ; 64 words, tile sets 0x00-0x3F
    .dw $79E4               ; tile set 0x00
    .org $7964 + 2 * $35
    .dw $7D04               ; tile set 0x35: the last run
    ; Tile sets 0x36-0x3F have no run: they point past the runs.
    .dw $7D14, $7D14, $7D14, $7D14, $7D14, $7D14, $7D14, $7D14, $7D14, $7D14
    .assert $ == $79E4

; The rest of the bank holds its number, but for the tails of routines of
; this bank placed in it (7E9D-7EC3, 7ECD-7F2F, 7F50-7F62 and 7F7E-7F9C).
    .org $7E89
bank01_filler:
    .ds $7E9D - $7E89, $01
    .org $7EC4
    .ds $7ECD - $7EC4, $01
    .org $7F30
    .ds $7F50 - $7F30, $01
    .org $7F63
    .ds $7F7E - $7F63, $01
    .org $7F9D
    .ds $8000 - $7F9D, $01

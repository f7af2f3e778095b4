; The header tables of bank 0x01 that the home-bank loaders read: palette
; headers, graphics copy groups, graphics load groups, stream dictionaries
; and tile sets, each a word table indexed by a small number and pointing
; into runs of records that follow it; and the filler that ends the bank.
;
; Of these tables this listing holds the words the notes give (the first
; entry of each table, its last run, the entries that have no run of their
; own and the copy group that enters a run late), the whole dictionary
; table with its two headers, and the filler. The other entries and the
; record runs are game data that the notes only describe.
    .include "shared_names.inc"
    .bank 1

    .org $6290
palette_header_table:       ; 190 words, palette headers 0x00-0xBD
    .dw $640C               ; header 0x00: the first run
    .org $6290 + 2 * $BD
    .dw $66CD               ; header 0xBD: the last run, one record
    .assert $ == $640C

    .org $66D0
gfx_copy_group_table:       ; 56 words, copy groups 0x00-0x37
    .dw $6740               ; group 0x00
    .org $66D0 + 2 * $03
    .dw $674C               ; group 0x03: the second record of group 0x02's run
    .org $66D0 + 2 * $36
    .dw $6926, $6926        ; groups 0x36 and 0x37: no run of their own
    .assert $ == $6740

    .org $6926
gfx_load_group_table:       ; 187 words, graphics groups 0x00-0xBA
    .dw $6A9C               ; group 0x00
    .org $6926 + 2 * $B9
    .dw $7948               ; group 0xB9: the last run
    .assert $ == $6A9A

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

    .org $7E89
; The rest of the bank holds its number.
bank01_filler:
    .ds $8000 - $7E89, $01

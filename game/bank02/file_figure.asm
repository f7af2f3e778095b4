; The figure of the save file under the menu cursor: chosen by bits of the
; file's summary record, alternating every 16 frames, with an extra marker
; for files that have one; the file menu's set and the link screen's.
    .include "shared_names.inc"
    .bank 2

    .org $4CE5
; The link screen's set.
func_02_4ce5:
    ld b, $04
    jr file_figure
    .assert $ == $4CE9
; The file menu's set.
func_02_4ce9:
    ld b, $00
    .assert $ == $4CEB
; B = the set; WRAM bank 4 mapped. Nothing for the bottom row.
file_figure:
    ld a, [menu_cursor]
    cp $03
    ret nc
    ld d, $00
    call func_02_413a
    bit 7, [hl]
    ld c, $00               ; an empty slot
    jr nz, .index
    ld a, l
    add a, $07
    ld l, a
    bit 1, [hl]
    jr z, .figure
    push hl
    push bc
    ld a, $10               ; the extra marker, which does not alternate
    call .append
    pop bc
    pop hl
.figure:
    ld c, $01
    dec l
    bit 0, [hl]             ; byte 6
    jr nz, .index
    inc c
    inc l
    bit 0, [hl]             ; byte 7
    jr nz, .index
    inc c
.index:
    ld a, [menu_frame_counter]
    and $10
    rrca
    add a, c
    add a, b
; List A of the table: its entry is the distance to the list.
.append:
    ld hl, file_figure_list_table
    rst $10
    ld a, [hl]
    rst $10
    jp func_0d3a
    .assert $ <= $4D31

    .org $4D31
file_figure_list_table:
    .db $11, $2B, $66, $17, $0D, $49, $8C, $13
    .db $09, $34, $73, $18, $05, $4E, $95, $14
    .db $A4
    .assert $ == $4D42
    .db 2, $4E, $58, $04, $00, $4E, $60, $06, $00
    .assert $ == $4D4B
    .db 2, $4E, $58, $00, $00, $4E, $60, $02, $00
    .assert $ == $4D54
    .db 2, $4E, $58, $02, $20, $4E, $60, $00, $20
    .assert $ == $4D5D
    .db 4, $4E, $58, $0A, $20, $4E, $60, $08, $20, $4E, $63, $1C, $22, $4E, $6B, $1A, $22
    .assert $ == $4D6E
    .db 4, $4E, $58, $0E, $20, $4E, $60, $0C, $20, $4E, $68, $1C, $22, $4E, $70, $1A, $22
    .assert $ == $4D7F
    .db 3, $4E, $58, $12, $20, $4E, $60, $10, $20, $4E, $64, $14, $22
    .assert $ == $4D8C
    .db 3, $4E, $58, $18, $20, $4E, $60, $16, $20, $4E, $64, $14, $22
    .assert $ == $4D99
    .db 5, $4E, $58, $00, $00, $4E, $60, $02, $00, $4E, $68, $00, $0A, $4E, $70, $02, $0A
    .db $3E, $6D, $04, $0A
    .assert $ == $4DAE
    .db 5, $4E, $58, $02, $20, $4E, $60, $00, $20, $4E, $68, $02, $2A, $4E, $70, $00, $2A
    .db $3E, $6B, $04, $2A
    .assert $ == $4DC3
    .db 4, $4E, $58, $00, $00, $4E, $60, $02, $00, $4E, $68, $06, $09, $4E, $70, $08, $09
    .assert $ == $4DD4
    .db 4, $4E, $58, $02, $20, $4E, $60, $00, $20, $4E, $68, $08, $29, $4E, $70, $06, $29
    .assert $ == $4DE5
    .db 2, $4A, $8C, $30, $06, $4A, $94, $32, $06
    .assert $ == $4DEE
; The glyph string table and its strings (4DEE-4ED6) are text data of the
; game and are not listed.

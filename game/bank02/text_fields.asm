; The drawing side of the character-grid text entry: the grid's glyphs, the
; text field (also the three names of the file screens), the screen cell of
; the cursor, and the cursor sprites of the name and code layouts.
    .include "shared_names.inc"
    .bank 2

; A = the screen cell of menu_cursor, B = its row x 16: the name grid has
; two empty columns after column 5, the code grid one after column 7.
    .org $47BB
func_02_47bb:
    ld a, [menu_cursor]
    ld c, a
    and $F0
    ld b, a
    ld a, c
    and $0F
    ld c, a
    ld a, [entry_mode]
    bit 7, a
    ld a, c
    jr nz, .code
    cp $06
    jr c, .done
    add a, $02
    jr .done
.code:
    cp $08
    jr c, .done
    inc a
.done:
    or b
    ret
    .assert $ <= $47DE

; The name layout's marks: the grid cell or the button, then the text
; position.
    .org $47DE
func_02_47de:
    call func_02_47bb
    cp $50
    jr nc, .button
    ld c, a
    and $F0
    ld b, a
    ld a, c
    and $0F
    add a, a
    add a, a
    add a, a
    ld c, a
    ld hl, name_grid_mark
    call func_0d3d
    jr .position
.button:
    ld a, [menu_option_cursor]
    ld hl, name_button_x
    rst $10
    ld c, [hl]
    ld b, $00
    ld hl, name_button_mark
    call func_0d3d
.position:
    ld a, [entry_position]
    add a, a
    add a, a
    add a, a
    ld c, a
    ld b, $00
    ld hl, name_position_mark
    jp func_0d3d
    .assert $ <= $4820

    .org $4820
name_grid_mark:
    .db 2, $3A, $20, $2C, $02, $38, $20, $2A, $81
name_button_x:
    .db $18, $30, $78       ; move left, move right, OK
    .assert $ == $482C
    .org $4830
name_button_mark:
    .db 2, $8A, $08, $2C, $01, $8A, $10, $2C, $01
name_position_mark:
    .db 1, $1A, $58, $2C, $82
    .assert $ == $483E

; The code layout's marks; the text position on two lines of ten, each
; five, a gap and five.
func_02_483e:
    call func_02_47bb
    cp $50
    jr nc, .button
    ld c, a
    and $F0
    ld b, a
    ld a, c
    and $0F
    add a, a
    add a, a
    add a, a
    ld c, a
    ld hl, code_grid_mark
    call func_0d3d
    jr .position
.button:
    ld a, [menu_option_cursor]
    ld hl, code_button_x
    rst $10
    ld c, [hl]
    ld b, $00
    ld hl, code_button_mark
    call func_0d3d
.position:
    ld a, [entry_position]
    ld b, $00
    cp $0A
    jr c, .line
    sub $0A
    ld b, $10
.line:
    cp $05
    jr c, .x
    inc a
.x:
    add a, a
    add a, a
    add a, a
    ld c, a
    ld hl, code_position_mark
    jp func_0d3d
    .assert $ == $4884

code_grid_mark:
    .db 2, $3A, $20, $2C, $02, $38, $20, $2A, $81
code_button_x:
    .db $18, $30, $54, $78  ; move left, move right, quit, OK
code_button_mark:
    .db 2, $8A, $08, $2C, $01, $8A, $10, $2C, $01
code_position_mark:
    .db 1, $12, $38, $2C, $02
    .assert $ == $489F

; The grid's glyphs into WRAM bank 5: codes 0x40-0x7A for names, the code
; symbols for codes.
    .org $4965
func_02_4965:
    ldh a, [$70]
    push af
    ld a, $05
    ldh [$70], a
    xor a
    ld [glyph_xor_mask], a
    ld de, entry_grid_tiles
    ld a, [entry_mode]
    bit 7, a
    jr nz, .code
    ld bc, $3B40
    call func_02_498d
    jr .done
.code:
    ld hl, code_alphabet
    call func_02_40ce
.done:
    pop af
    ldh [$70], a
    ret
    .assert $ <= $498D

; B glyphs of set 0 with the codes C, C + 1, ...
    .org $498D
func_02_498d:
    push bc
    ld a, c
    ld c, $00
    call func_19a5
    pop bc
    inc c
    dec b
    jr nz, func_02_498d
    ret
    .assert $ == $499A

; The text field: the 24 bytes from the buffer's start as counted glyphs.
    .org $49E2
func_02_49e2:
    xor a
    call func_02_49fa
    ld de, entry_field_tiles
    ld b, $18
    call func_02_40d0
    xor a
    ld [glyph_xor_mask], a
    ld a, $07
    jp func_05b6
    .assert $ == $49F7

; HL = the buffer byte at entry_position (49F7) or at position A (49FA).
func_02_49f7:
    ld a, [entry_position]
    .assert $ == $49FA
func_02_49fa:
    ld c, a
    ld a, [entry_mode]
    bit 7, a
    ld a, c
    ld hl, file_name_table
    jr z, .add
    ld l, low(code_entry_buffer)
.add:
    rst $10
    ret
    .assert $ == $4A0A

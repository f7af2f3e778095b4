; The text box's place on the background map, the background saved under
; it, the empty box and the window's upload.
    .include "shared_names.inc"
    .bank $3F


; Set-up of a new box, second half: the text, the defaults, and where the
; box lies in the map and in the background copy.
    .org $4EA1
func_3f_4ea1:
    ld a, [text_variant]
    ld b, a
    add a
    add b
    ld hl, $5012            ; text_index_pointer_table
    rst $10
    ld de, text_index_pointer
    ld b, 3
    call func_0462          ; copy B bytes
    ; A position prefix of the text may move the box, so the text first.
    call func_3f_5024       ; text start
    ld a, $66
    ld [text_char_sound], a
    call func_3f_5885       ; default character delay
    ld [text_char_delay], a
    ld a, $80
    ld [text_glyph_attribute], a
    ld a, 3
    ld [text_prompt_tile], a
    ld de, $D800            ; the room's map image, WRAM bank 3
    ld a, [subscreen_kind]
    and a
    ld a, 3
    jr z, .copy_bank
    ld d, $D0               ; the subscreen's, WRAM bank 4
    inc a
.copy_bank:
    ld [text_bg_copy_bank], a
    ld a, [text_box_position]
    ld hl, text_box_row_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    push hl
    add hl, de
    ldh a, [camera_y]
    call .row_offset
    add hl, de
    ldh a, [camera_x]
    call .tile
    add l                   ; the row terms leave the low byte a multiple of 32
    ld [text_bg_copy_address], a
    ld a, h
    ld [text_bg_copy_address + 1], a
    pop hl
    ld a, [room_bg_origin]
    ld b, a
    ldh a, [camera_y]
    add b
    call .row_offset
    add hl, de
    ld a, h
    and 3
    ld h, a
    ld a, [text_box_map_base]
    add h
    ld [text_box_vram_address + 1], a
    ld a, l
    ld [text_box_vram_address], a
    ld a, [room_bg_origin + 1]
    ld b, a
    ldh a, [camera_x]
    add b
    call .tile
    ld [text_box_column], a
    ld hl, text_box_flags
    bit 0, [hl]
    ret nz
    ld a, $BD
    bit 4, [hl]
    jr nz, .palette
    ld a, $0E
    bit 2, [hl]
    jr z, .palette
    ld a, $81
    ld [text_glyph_attribute], a
    ld a, $0D
.palette:
    jp func_04e7            ; load a palette header
; DE = 32 x the tile row nearest to pixel A.
.row_offset:
    call .tile
    ld e, a
    ld d, 0
    ld b, 5
.shift:
    sla e
    rl d
    dec b
    jr nz, .shift
    ret
; A = the tile nearest to pixel A.
.tile:
    add 4
    and $F8
    rrca
    rrca
    rrca
    ret
    .assert $ <= $4F7A

    .org $4F7A
text_box_row_table:
    .dw $0020, $00A0, $0140, $0180, $0160, $00C0, $0060
    .assert $ == $4F88

; The background under the box into both planes of the window.
    .org $510C
func_3f_510c:
    ld hl, text_bg_copy_address
    ld a, [hl+]
    ld d, [hl]
    ld e, a
    ld a, [text_box_column]
    ld l, a
    ld h, high(text_window_tiles)
    call func_3f_5125
    inc h                   ; the attribute plane
    ld a, d
    add 4
    ld d, a
    jp func_3f_5125
    .assert $ <= $5125

; Six rows from DE in the copy's bank to HL in WRAM bank 7, two at a time
; through fixed WRAM; each row wraps within its 32 columns on both sides.
; DE and HL kept.
    .org $5125
func_3f_5125:
    push hl
    push de
    ld c, 3
.pass:
    ld a, [text_bg_copy_bank]
    ldh [$70], a
    push hl
    ld hl, wram_bounce_buffer
    call .rows_in
    ld a, 7
    ldh [$70], a
    pop hl
    push de
    ld de, wram_bounce_buffer
    call .rows_out
    pop de
    dec c
    jr nz, .pass
    pop de
    pop hl
    ret
.rows_in:
    ld b, 32
.in:
    ld a, [de]
    ld [hl+], a
    ld a, e
    inc a
    xor e
    and $1F
    xor e
    ld e, a
    dec b
    jr nz, .in
    ld a, $20
    call func_0068          ; DE += A
    bit 5, l                ; the bounce rows end at CD60 and CD80
    jr nz, .rows_in
    ret
.rows_out:
    ld b, 32
.out:
    ld a, [de]
    inc de
    ld [hl], a
    ld a, l
    inc a
    xor l
    and $1F
    xor l
    ld l, a
    dec b
    jr nz, .out
    ld a, l
    add $20
    ld l, a
    bit 5, e
    jr nz, .rows_out
    ret
    .assert $ <= $5179

; Tile 2 with attribute 0x80 over the box: rows 0-4, 18 columns.
    .org $5179
func_3f_5179:
    ld a, [text_box_column]
    inc a
    and $1F
    ld l, a
    ld h, high(text_window_tiles)
    ld c, 5
.row:
    push hl
    ld b, 18
.column:
    ld [hl], 2
    inc h
    ld [hl], $80
    dec h
    ld a, l
    inc a
    xor l
    and $1F
    xor l
    ld l, a
    dec b
    jr nz, .column
    pop hl
    ld a, l
    add $20
    ld l, a
    dec c
    jr nz, .row
    ret
    .assert $ <= $51A2

; Window rows 0-4 to the map, in two parts when they would run past its end.
    .org $51A2
func_3f_51a2:
    ld hl, text_box_vram_address
    ld a, [hl+]
    ld d, [hl]
    ld e, a
    ld hl, text_window_tiles
    ld b, $09
    ld a, [text_box_map_base]
    add 3
    cp d
    jr nz, func_3f_51bb
    ld a, e
    cp $61
    jp nc, func_3f_51bb.split
    .assert $ == $51BB

; HL's bytes to DE in VRAM bank 0, the attribute plane to bank 1.
func_3f_51bb:
    push hl
    ld c, 7
    call func_0566          ; copy to VRAM
    pop hl
    inc h
    inc e
    jp func_0566
; The split upload of 51A2: up to the map's end, the rest from its top.
.split:
    ld a, e
    cpl
    inc a
    push af
    swap a
    dec a
    ld b, a
    call func_3f_51bb
    pop af
    ld l, a
    ld h, high(text_window_tiles)
    ld b, a
    ld a, $A0
    sub b
    swap a
    dec a
    ld b, a
    ld a, [text_box_map_base]
    ld d, a
    ld e, 0
    jr func_3f_51bb
    .assert $ <= $51E8

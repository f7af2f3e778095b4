; Composing a line of text: its glyphs drawn into the glyph buffer and each
; character's code, attribute, delay and sounds in the column tables; the
; character reveal that puts the composed line into the window buffer,
; typewriter fashion, with its per-frame timer and sounds.
    .include "shared_names.inc"
    .bank $3F

; Composes the line at text_pointer, up to the control code that ends it;
; text_pointer is left behind that code. A = 0, DE = text_reveal_index.
    .org $5084
func_3f_5084:
    ld a, $FF
    ld [text_line_end], a
    call func_3f_50c0
    call func_3f_50cb
    ld hl, text_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld bc, glyph_buffer
.next:
    call func_3f_56fe
    cp $10
    jr nc, .character
    call func_3f_5713       ; the control codes
    ld a, [text_line_end]
    cp 2                    ; still composing
    jr nc, .next
    ld a, l
    ld [text_pointer], a
    ld a, h
    ld [text_pointer + 1], a
    ld de, text_reveal_index
    xor a
    ld [de], a
    ret
.character:
    call text_put
    jr .next
    .assert $ <= $50C0

    .org $50C0
; Every glyph tile blank.
func_3f_50c0:
    ld hl, glyph_buffer
    ld bc, $0200
    ld a, $FF
    jp func_0452
    .assert $ <= $50CB

    .org $50CB
; No character in any column; DE = the first cell.
func_3f_50cb:
    ld hl, text_line_codes
    ld d, h
    ld e, l
    ld b, $10
    jp func_044b
    .assert $ <= $50D5

    .org $50D5
; Stores character A in cell DE and, 0x10 apart in the same page, the
; attribute, delay and sounds in force; the one-shot sound is used up.
; DE to the next cell, A kept; BC, HL kept.
func_3f_50d5:
    push hl
    push de
    ld [de], a
    ld hl, text_glyph_attribute
    ld a, e
    add a, $10
    ld e, a
    ld a, [hl-]
    ld [de], a
    dec l                   ; text_char_delay
    ld a, e
    add a, $10
    ld e, a
    ld a, [hl-]
    ld [de], a
    ld a, e
    add a, $10
    ld e, a
    ld a, [hl-]             ; text_char_sound
    ld [de], a
    ld a, e
    add a, $10
    ld e, a
    ld a, [hl]              ; text_extra_sound
    ld [de], a
    ld [hl], 0
    pop de
    ld a, [de]
    inc e
    pop hl
    ret
    .assert $ <= $50FB

    .org $50FB
; The glyph buffer to the line's tiles in VRAM bank 0: A = 0 the upper
; line's, 2 the lower's. Carry: queued for the next VBlank.
func_3f_50fb:
    ld hl, glyph_buffer
    add a, $94
    ld d, a
    ld e, l
    ld bc, $1F07            ; 32 blocks from WRAM bank 7
    call func_0566
    ld hl, glyph_buffer     ; a queued copy leaves HL in the queue
    ret
    .assert $ <= $510C

    .org $51E8
; Once a frame while a character or line waits: the cooldowns, then Z when
; the next may come (A = 0: A or B asked for the rest of the line at once).
func_3f_51e8:
    ld hl, text_sound_cooldown
    ld a, [hl]
    and a
    jr z, .lock
    dec [hl]
.lock:
    ld l, low(text_input_lock)
    ld a, [hl]
    and a
    jr z, .buttons
    dec [hl]
    jr nz, .delay
.buttons:
    ld a, [joypad_pressed]
    and $03
    jr z, .delay
    ld l, low(text_engine_flags)
    set 0, [hl]
    xor a
    ret
.delay:
    ld l, low(text_delay_counter)
    dec [hl]
    ret
    .assert $ <= $520A

    .org $520A
; Puts the next character of the line into the window buffer: NZ after one
; character, Z at the end of the line. The fast reveal puts in the rest at
; once, with one character sound at the end.
func_3f_520a:
    ld a, [text_line_tile_base]
    ld b, a
    ld c, 0
    cp $40
    jr z, .line
    ld c, $40               ; the lower line: window rows 2-3
.line:
    ld a, [text_reveal_index]
    ld l, a
    ld h, high(text_line_codes)
    ld a, [hl]
    and a
    jr z, .end
    ldh [hram_temp + 1], a
    push hl
    ld a, [text_box_column]
    add a, 2
    add a, l
    and $1F
    add a, c
    ld l, a
    ld h, high(text_window_tiles)
    ld a, [text_reveal_index]
    add a, a
    add a, b
    ld [hl], a
    inc a
    set 5, l                ; the bottom half, a row down
    ld [hl], a
    pop bc
    set 4, c                ; text_line_attributes
    ld a, [bc]
    inc h                   ; text_window_attributes
    ld [hl], a
    res 5, l
    ld [hl], a
    ld hl, text_reveal_index
    inc [hl]
    ld a, [hl]
    cp $10
    jr z, .end
    ld a, [text_engine_flags]
    bit 0, a
    jr nz, func_3f_520a
    ld h, b
    ld l, c
    call func_3f_5279
    or $01
    ret
.end:
    ld a, [text_engine_flags]
    bit 0, a
    ret z
    ld hl, text_sound_cooldown
    ld a, [hl]
    and a
    jr nz, .done
    ld [hl], 4
    ld a, [text_char_sound]
    call func_3f_52a4
.done:
    xor a
    ret
    .assert $ <= $5279

    .org $5279
; After revealing the character of column HL - text_line_attributes (its
; code in hram_temp + 1): the column's delay, its sound unless a cooldown
; runs or it is a space, and its one-shot sound.
func_3f_5279:
    ld bc, $0010
    add hl, bc
    ld a, [hl]
    ld [text_delay_counter], a
    add hl, bc
    ld a, [hl]
    and a
    jr z, .extra
    ldh a, [hram_temp + 1]
    cp $20
    jr z, .extra
    ld a, [text_sound_cooldown]
    and a
    jr nz, .extra
    ld a, 4
    ld [text_sound_cooldown], a
    ld a, [hl]
    call func_3f_52a4
.extra:
    add hl, bc
    ld a, [hl]
    jr func_3f_52a4
    .assert $ <= $52A4

    .org $52A4
; Queues sound A; HL kept.
func_3f_52a4:
    push hl
    call func_0c74
    pop hl
    ret
    .assert $ <= $52B7

    .org $52B7
; NZ and A = the code while a character of the line waits to be revealed.
func_3f_52b7:
    ld a, [text_reveal_index]
    cp $10
    ret z
    ld l, a
    ld h, high(text_line_codes)
    ld a, [hl]
    and a
    ret
    .assert $ <= $52C5

    .org $7F00
; Character A into cell DE and glyph slot BC, the cell only inside the line
; (a line of page D4 has 16 cells) and the glyph only inside the glyph
; buffer: a line longer than 16 characters, or a slot that another caller
; set past the buffer, writes nothing outside them. Each that is not
; written stays where it is. A kept; HL kept.
text_put:
    call text_cell_room
    call nc, func_3f_50d5
    call text_slot_room
    ret c
    jp func_18a6

; Carry when cell DE lies past the 16 of a line of page D4. A kept.
text_cell_room:
    push af
    ld a, d
    cp high(text_line_codes)
    jr nz, text_slot_room.within
    ld a, e
    cp low(text_line_codes) + 16
    jr nc, text_slot_room.beyond
    jr text_slot_room.within

; Carry when glyph slot BC lies outside the glyph buffer. A kept.
text_slot_room:
    push af
    ld a, b
    and $FE
    cp high(glyph_buffer)
    jr nz, .beyond
.within:
    pop af
    and a
    ret
.beyond:
    pop af
    scf
    ret

; For a special glyph: back from the control code at once, nothing drawn
; and no glyph set chosen, when its cell or slot lies outside. A kept.
text_special_room:
    call text_cell_room
    jr c, .leave
    call text_slot_room
    ret nc
.leave:
    add sp, 2
    pop hl
    ret
    .assert $ <= $7F40

; The text stream's control codes: ends and embedded texts, jumps, special
; glyphs, colours, strings, sounds and waits, and the sub-commands of code
; 0x0C (character delay, numbers, choice markers, page breaks). Each handler
; finds the read position and the glyph slot on the stack, as the dispatcher
; pushed them, and takes both back before it returns.
    .include "shared_names.inc"
    .bank $3F

text_control_read       equ $56FE   ; func_3f_56fe: A = next text byte
text_control_skip       equ $5701   ; func_3f_5701: step over one byte
text_control_push       equ $56AE   ; func_3f_56ae: push a return position
text_control_pop        equ $56D3   ; func_3f_56d3: pop one
text_control_lookup     equ $4F88   ; func_3f_4f88
text_control_start      equ $5024   ; func_3f_5024
text_control_store      equ $50D5   ; func_3f_50d5: one column of the line
text_control_glyph      equ $18A6   ; func_18a6: one glyph into the slot

    .org $5713
func_3f_5713:
    push bc
    push hl
    rst $00
text_control_table:
    .dw func_3f_5739, func_3f_5745, func_3f_577c, func_3f_577f
    .dw func_3f_5783, func_3f_5787, func_3f_574d, func_3f_57c0
    .dw func_3f_57cc, func_3f_57db, func_3f_580e, func_3f_5853
    .dw func_3f_5865, func_3f_585c, func_3f_5829, func_3f_579f
    .assert $ == $5736

; End of the current text: back to the text that embedded it, or, with
; nothing to go back to, the end of the whole text.
    .org $5739
func_3f_5739:
    pop hl
    pop bc
    call text_control_pop
    ld a, h
    and a
    ret nz
    ld [text_line_end], a
    ret
    .assert $ == $5745

; End of the line, more text follows.
func_3f_5745:
    pop hl
    pop bc
    ld a, 1
    ld [text_line_end], a
    ret
    .assert $ == $574D

; One special glyph: below 0x80 from the second glyph set, from 0x80 a
; two-plane picture of the third set, whose style holds for this glyph
; alone (the glyph writer swaps the old style back). Past the line's end
; it is read and dropped.
func_3f_574d:
    pop hl
    call text_control_read
    pop bc
    push hl
    call text_special_room
    ld l, a
    ld h, 1
    cp $80
    jr c, .set
    sub $80
    add a, a
    ld l, a
    ld a, [glyph_style]
    swap a
    or 3
    ld [glyph_style], a
    ld h, 2
.set:
    ld a, h
    ld [glyph_set_select], a
    ld a, 6
    call text_control_store
    ld a, l
    call text_control_glyph
    pop hl
    ret
    .assert $ <= $577C

; Embedded texts of groups 0-3; the embedding position goes on the return
; stack with the group it belongs to.
    .org $577C
func_3f_577c:
    xor a
    jr func_3f_5787.group
    .assert $ == $577F
func_3f_577f:
    ld a, 1
    jr func_3f_5787.group
    .assert $ == $5783
func_3f_5783:
    ld a, 2
    jr func_3f_5787.group
    .assert $ == $5787
func_3f_5787:
    ld a, 3
.group:
    pop hl
    push af
    call text_control_read
    ld [text_entry], a
    call text_control_push
    pop af
    ld [text_group], a
    call text_control_lookup
    pop bc
    ret
    .assert $ <= $579F

; An entry of the home group, given or taken from one of the four entry
; slots (0xFF the first). The home group is what goes on the stack, so it
; is the group after the embedded text too.
    .org $579F
func_3f_579f:
    pop hl
    call text_control_read
    cp $FC
    jr c, .entry
    ld b, high(text_entry_slots)
    cpl
    add a, low(text_entry_slots)
    ld c, a
    ld a, [bc]
.entry:
    ld [text_entry], a
    ld a, [text_home_group]
    ld [text_group], a
    call text_control_push
    call text_control_start
    pop bc
    ret
    .assert $ <= $57C0

; On at another entry of the same group, with no way back.
    .org $57C0
func_3f_57c0:
    pop hl
    call text_control_read
    ld [text_entry], a
    call text_control_start
    pop bc
    ret
    .assert $ == $57CC

; The text ends with a follow-up; its row byte stays unread at HL.
func_3f_57cc:
    pop hl
    pop bc
    ld a, [text_engine_flags]
    set 4, a
    ld [text_engine_flags], a
    xor a
    ld [text_line_end], a
    ret
    .assert $ == $57DB

; The colour of the characters that follow: an attribute byte of its own
; from 0x80, else a row of the colour table. Boxes of flag bit 0 keep
; their colour.
func_3f_57db:
    pop hl
    ld a, [text_box_flags]
    rra
    jr nc, .read
    call text_control_skip
    pop bc
    ret
.read:
    call text_control_read
    bit 7, a
    jr nz, .attribute
    ld bc, text_colour_table
    call func_007e          ; BC += 2A
    ld a, [bc]
    ld [text_glyph_attribute], a
    inc bc
    ld a, [bc]
    ld [glyph_style], a
    pop bc
    ret
.attribute:
    ld [text_glyph_attribute], a
    pop bc
    ret
    .assert $ == $5804

; [attribute][glyph style]
text_colour_table:
    .db $80, 2, $80, 1, $81, 0, $81, 1, $81, 2
    .assert $ == $580E

; A string of RAM into the line, up to its byte 0.
func_3f_580e:
    pop hl
    pop bc
    call text_control_read
    push hl
    ld hl, text_string_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.char:
    ld a, [hl+]
    and a
    jr z, .end
    call text_put
    jr .char
.end:
    pop hl
    ret
    .assert $ <= $5829

    .org $5829

; A sound for the next revealed character only.
func_3f_5829:
    pop hl
    call text_control_read
    ld [text_extra_sound], a
    pop bc
    ret
    .assert $ <= $5853

; The sound of every character revealed from now on.
    .org $5853
func_3f_5853:
    pop hl
    call text_control_read
    ld [text_char_sound], a
    pop bc
    ret
    .assert $ == $585C

; The text's final wait ends by itself after this many frames.
func_3f_585c:
    pop hl
    call text_control_read
    ld [text_auto_close_timer], a
    pop bc
    ret
    .assert $ == $5865

; Code 0x0C: the sub-command in bits 7-3, its parameter in bits 1-0 (in C
; for the handler). Sub-commands 8-31 have no handler and do nothing.
func_3f_5865:
    pop hl
    call text_control_read
    push hl
    ld b, a
    and 3
    ld c, a
    ld a, b
    call text_subcommand
    nop
    nop
    rst $00
text_subcommand_table:
    .dw func_3f_5893, func_3f_58ec, func_3f_5917, func_3f_58d8
    .dw func_3f_58dd, func_3f_58d3, func_3f_58e0, func_3f_58cc
    .assert $ == $5885

; The default character delay of the speed option; HL kept.
func_3f_5885:
    push hl
    ld a, [text_speed_option]
    add a, a
    add a, a
    add a, a
    ld hl, text_delay_table + 2
    rst $10
    ld a, [hl]
    pop hl
    ret
    .assert $ == $5893

; Character delay: column C of the speed option's row.
func_3f_5893:
    ld a, [text_speed_option]
    add a, a
    add a, a
    add a, a
    add a, c
    ld hl, text_delay_table
    rst $10
    ld a, [hl]
    ld [text_char_delay], a
    jr func_3f_58dd
    .assert $ == $58A4

; Frames between two revealed characters, a row per speed option.
text_delay_table:
    .db 4, 5, 7, 8, 10, 12, 14, 15
    .db 3, 4, 5, 7, 8, 10, 11, 12
    .db 2, 3, 4, 5, 6, 8, 8, 10
    .db 2, 2, 3, 3, 4, 6, 6, 8
    .db 1, 1, 2, 2, 3, 3, 4, 5
    .assert $ == $58CC

; A and B leave the reveal's pace alone for 120 frames.
func_3f_58cc:
    ld a, $78
    ld [text_input_lock], a
    jr func_3f_58dd
    .assert $ == $58D3

; The quarter icon, then a page break.
func_3f_58d3:
    ld hl, text_engine_flags
    set 5, [hl]
    .assert $ == $58D8

; A page break after this line.
func_3f_58d8:
    ld hl, text_engine_flags
    set 1, [hl]
    .assert $ == $58DD

; Nothing.
func_3f_58dd:
    pop hl
    pop bc
    ret
    .assert $ == $58E0

; The second number, printed as the first.
func_3f_58e0:
    ld a, [text_number_2]
    ld [text_number], a
    ld a, [text_number_2 + 1]
    ld [text_number + 1], a
    .assert $ == $58EC

; The number without leading zeros: hundreds, tens after hundreds or when
; not 0, units always.
func_3f_58ec:
    pop hl
    pop bc
    push hl
    ld hl, text_number + 1
    ld a, [hl-]
    and a
    call nz, func_3f_590f
    ld a, [hl+]
    swap a
    and $0F
    jr nz, .tens
    or [hl]                 ; tens 0: put it only after hundreds
    jr z, .units
    xor a
.tens:
    call func_3f_590f
.units:
    ld a, [text_number]
    and $0F
    pop hl
    jp func_3f_590f
    .assert $ <= $590F

; Digit A into the line.
    .org $590F
func_3f_590f:
    add a, $30
    jp text_put
    .assert $ <= $5917

    .org $5917

; A choice marker at this column: its lower glyph half on the lower line;
; the column itself stays blank for the cursor. A ninth marker finds the
; list full and is not kept.
func_3f_5917:
    call func_3f_5933
    jr nz, .full
    ld a, e
    add a, a
    or $60
    inc a
    ld [hl], a
.full:
    ld hl, text_engine_flags
    set 2, [hl]
    pop hl
    pop bc
    ld a, $20
    jp text_put
    .assert $ <= $5933

; HL = the first free choice marker, Z; NZ when all eight are taken.
    .org $5933
func_3f_5933:
    jp choice_marker_free
    .ds 6, $00
    .assert $ == $593C

; The strings of code 0x0A: the two names of the save profile, then the two
; string buffers of the opener.
text_string_table:
    .dw player_name, second_name, code_text, code_text + 12
    .assert $ == $5944

    .org $7F40
; Sub-command A >> 3 for the table, 0-7; past it, the code does nothing.
text_subcommand:
    swap a
    rlca
    and $1F
    cp 8
    ret c
    add sp, 2
    jp func_3f_58dd

; The first free choice marker of the eight (HL, Z); NZ when none is.
choice_marker_free:
    ld hl, choice_positions
.free:
    ld a, [hl+]
    and a
    jr z, .found
    ld a, l
    cp low(choice_positions) + 8
    jr nz, .free
    and a
    ret
.found:
    dec hl
    ret
    .assert $ <= $7F60

; The ticker's line: the first line measured and composed centred, the
; measure rules of the control codes, the shift of the glyph buffer by one
; glyph, the step timer and a control code met while the line scrolls.
    .include "shared_names.inc"
    .bank $3F

text_ticker_read        equ $56FE   ; func_3f_56fe: A = next text byte
text_ticker_skip        equ $5701   ; func_3f_5701: step over one byte
text_ticker_push        equ $56AE   ; func_3f_56ae
text_ticker_pop         equ $56D3   ; func_3f_56d3
text_ticker_lookup      equ $4F88   ; func_3f_4f88
text_ticker_start       equ $5024   ; func_3f_5024
text_ticker_fill        equ $50C0   ; func_3f_50c0: glyph buffer all 0xFF
text_ticker_clear       equ $50CB   ; func_3f_50cb: column codes, DE = 0xD400
text_ticker_code        equ $5713   ; func_3f_5713: the control codes
text_ticker_strings     equ $593C   ; the strings of code 0x0A

; The first line, centred by its measured width: Z when it is empty, else
; NZ with HL after what was composed.
    .org $54CD
func_3f_54cd:
    call text_ticker_fill
    ld a, [text_bank]
    ldh [hram_temp], a
    call func_3f_55ae.pointer
    push hl
    ld e, 0
.measure:
    call text_ticker_read
    and a
    jr z, .pop
    dec a
    jr z, .measured
    inc a
    cp $10
    jr nc, .glyph
    call func_3f_553f
    jr .measure
.pop:
    call text_ticker_pop
    ld a, h
    and a
    jr z, .measured
    dec e                   ; on in the embedding text, w as it was
.glyph:
    inc e
    bit 4, e
    jr z, .measure
.measured:
    call text_ticker_pop
    ldh a, [hram_temp]
    ld [text_bank], a
    pop hl
    ld a, l
    ld [text_pointer], a
    ld a, h
    ld [text_pointer + 1], a
    ld a, e
    and a
    ret z
    ld a, 16
    sub e
    ld [ticker_pad], a
    and $0E                 ; the odd free column goes right
    swap a                  ; 32 bytes a slot
    ld c, a
    push hl
    call text_ticker_clear  ; C kept
    pop hl
    ld b, high(glyph_buffer)
.compose:
    call text_ticker_read
    cp $10
    jr c, .control
    call text_put           ; a slot past the buffer draws nothing
    bit 4, e
    jr z, .compose
    ret
.control:
    call text_ticker_code
    ld a, [text_line_end]
    cp 2
    jr nc, .compose
    ret                     ; NZ: 0 or 1
    .assert $ <= $553F

; The measure rule of control code A (0x02-0x0F) at HL, width E.
    .org $553F
func_3f_553f:
    sub 2
    ld b, a
    push hl
    rst $00
measure_control_table:
    .dw func_3f_5560, func_3f_5560, func_3f_5560, func_3f_5560
    .dw func_3f_5571, func_3f_5576, func_3f_5593, func_3f_5572
    .dw func_3f_5580, func_3f_5572, func_3f_5572, func_3f_5572
    .dw func_3f_5572, func_3f_5595
    .assert $ == $5560

; Codes 0x02-0x05: measured on into the embedded text.
func_3f_5560:
    pop hl
    call text_ticker_read
    ld [text_entry], a
    call text_ticker_push
    ld a, b
    ld [text_group], a
    jp text_ticker_lookup
    .assert $ == $5571

; Code 0x06: one column.
func_3f_5571:
    inc e
    .assert $ == $5572

; Codes 0x09, 0x0B-0x0E: their argument only.
func_3f_5572:
    pop hl
    jp text_ticker_skip
    .assert $ == $5576

; Code 0x07: on in another entry of the group.
func_3f_5576:
    pop hl
    call text_ticker_read
    ld [text_entry], a
    jp text_ticker_start
    .assert $ == $5580

; Code 0x0A: its string's length.
func_3f_5580:
    pop hl
    call text_ticker_read
    push hl
    ld hl, text_ticker_strings
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.count:
    ld a, [hl+]
    and a
    jr z, func_3f_5593
    inc e
    jr .count
    .assert $ == $5593

; Code 0x08: nothing; its row byte is measured as text.
func_3f_5593:
    pop hl
    ret
    .assert $ == $5595

; Code 0x0F: the entry, or one of the entry slots, in the current group.
func_3f_5595:
    pop hl
    call text_ticker_read
    cp $FC
    jr c, .entry
    ld b, high(text_entry_slots)
    cpl
    add a, low(text_entry_slots)
    ld c, a
    ld a, [bc]
.entry:
    ld [text_entry], a
    call text_ticker_push
    jp text_ticker_start
    .assert $ <= $55AE

; The glyph buffer one slot to the left; slot 15 keeps its bytes.
    .org $55AE
func_3f_55ae:
    ld hl, glyph_buffer
    ld de, glyph_buffer + 32
    ld bc, 15 * 32
.copy:
    ld a, [de]
    inc de
    ld [hl+], a
    dec bc
    ld a, b
    or c
    jr nz, .copy
.pointer:
    ld hl, text_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ret
    .assert $ <= $55C6

; Z with A = 0 every eighth call; HL = ticker_timer either way.
    .org $55C6
func_3f_55c6:
    ld hl, ticker_timer
    dec [hl]
    ret nz
    ld [hl], 8
    xor a
    ret
    .assert $ == $55CF

; A control code in the scroll: code 0x06 draws into slot 15 (Z), any other
; is carried out where the caller stands (NZ).
func_3f_55cf:
    cp 6
    push af
    jr nz, .code
    ld bc, glyph_buffer + 15 * 32
    ld de, $D5E0            ; the store's column entries, out of the way
.code:
    call text_ticker_code
    pop af
    ret
    .assert $ <= $55E3

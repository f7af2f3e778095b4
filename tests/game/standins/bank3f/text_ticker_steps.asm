; Stand-ins for the ticker's steps. The centred composer gives the settings
; .width glyphs (0 = an empty line) and the read position .next (.ends
; non-zero: text_line_end = .ends - 1, 0 when the text ends within it, 1
; when a line break does); the step timer counts ticker_timer as the game
; does; the shift leaves the glyphs alone and BC, DE as the game's leaves
; them; a control code while scrolling answers by its setting (.result 0
; gives Z).
    .include "shared_names.inc"
    .bank $3F

    .org $54CD
func_3f_54cd:
    ld a, [.width]
    and a
    ret z
    ld b, a
    ld a, 16
    sub b
    ld [ticker_pad], a
    ld a, [.ends]
    and a
    jr z, .more
    dec a
    ld [text_line_end], a
.more:
    ld hl, .next
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    or 1
    ret
.width:
    .db 0
.ends:
    .db 0
.next:
    .dw $7000
    .assert $ <= $553F

    .org $55AE
func_3f_55ae:
    ld bc, 0
    ld de, glyph_buffer + 16 * 32
    ld hl, text_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ret
    .assert $ <= $55C6

    .org $55C6
func_3f_55c6:
    ld hl, ticker_timer
    dec [hl]
    ret nz
    ld [hl], 8
    ret
    .assert $ <= $55CF

    .org $55CF
func_3f_55cf:
    ld a, [.result]
    and a
    ret
.result:
    .db 1
    .assert $ <= $55E3

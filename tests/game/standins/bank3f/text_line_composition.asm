; Stand-ins for the line composition and the character reveal. Composing
; and uploading only record their calls, the composing leaving A = 0 and BC
; on the glyph buffer as the game's does for a line of no glyphs; what the
; reveal answers is a
; setting: .result non-zero gives NZ. Preparing the buffers and storing a
; column are the game's.
    .include "shared_names.inc"
    .bank $3F

    .org $5084
func_3f_5084:
    ld bc, glyph_buffer
    xor a
    ret
    .assert $ <= $50C0

    .org $50FB
func_3f_50fb:
    ret
    .assert $ <= $510C

; The reveal timer: NZ keeps waiting.
    .org $51E8
func_3f_51e8:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $520A

    .org $520A
func_3f_520a:
    ret
    .assert $ <= $5279

; NZ while the line has characters left.
    .org $52B7
func_3f_52b7:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $52C5

; A = the character into the cell DE, the column's attribute, delay and
; sounds 0x10 apart after it in the page; the one-shot sound is used up.
    .org $50D5
func_3f_50d5:
    push hl
    push af
    ld h, d
    ld l, e
    ld [hl], a
    ld a, [text_glyph_attribute]
    jp .rest
    .assert $ <= $50FB

    .org $7E80
func_3f_50d5.rest:
    call .next
    ld a, [text_char_delay]
    call .next
    ld a, [text_char_sound]
    call .next
    ld a, [text_extra_sound]
    call .next
    xor a
    ld [text_extra_sound], a
    inc e
    pop af
    pop hl
    ret
.next:
    push af
    ld a, l
    add a, $10
    ld l, a
    pop af
    ld [hl], a
    ret
    .assert $ <= $7EC0

; The glyph buffer all 0xFF; HL = 0xD400, BC = 0, A = 0, E = 0xFF.
    .org $50C0
func_3f_50c0:
    ld hl, glyph_buffer
    ld bc, $0200
    jp .rest
    .assert $ <= $50CB

; The column codes cleared; DE = 0xD400, HL = 0xD410, A = 0, B = 0.
    .org $50CB
func_3f_50cb:
    ld de, text_line_codes
    jp .rest
    .assert $ <= $50D5

    .org $7EC0
func_3f_50c0.rest:
    ld [hl], $FF
    inc hl
    dec bc
    ld a, b
    or c
    jr nz, func_3f_50c0.rest
    ld e, $FF
    ret
func_3f_50cb.rest:
    ld h, d
    ld l, e
    xor a
    ld b, 16
.clear:
    ld [hl+], a
    dec b
    jr nz, .clear
    ret
    .assert $ <= $7F00

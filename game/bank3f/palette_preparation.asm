; The CGB palettes' output form, rebuilt each game frame from the two
; source forms in WRAM bank 2: a plain copy, or on hardware type 0xFF each
; channel through the brightening curve whose tables the boot copies once.
    .include "shared_names.inc"
    .bank $3F

; The curve tables into colour_correction_tables; SVBK comes back.
; B = 0, DE = 0xDE80, HL = 0x411D.
    .org $4000
func_3f_4000:
    ldh a, [$70]
    push af
    ld a, 2
    ldh [$70], a
    ld hl, colour_correction_source
    ld de, colour_correction_tables
    ld b, $80
    call func_0462          ; copy B bytes from HL to DE
    pop af
    ldh [$70], a
    ret
    .assert $ == $4016

; Every dirty palette, background then objects; leaves SVBK = 2.
func_3f_4016:
    ld a, 2
    ldh [$70], a
    ldh a, [palette_dirty_bg]
    ld d, a
    ldh a, [palette_alt_source_bg]
    ld e, a
    ld l, low(palette_target)
    call func_3f_402d
    ldh a, [palette_dirty_obj]
    ld d, a
    ldh a, [palette_alt_source_obj]
    ld e, a
    ld l, low(palette_target) + $40
    .assert $ == $402D
; One kind: D = dirty bits, E = alternate-source bits, L = its first
; palette's low address byte. Palettes above the highest dirty bit are not
; visited; returns A = D = 0.
func_3f_402d:
    ld a, d
    and a
    ret z
    srl d
    jr c, .dirty
    ld a, l                 ; a clean palette: its alternate bit goes too
    add a, 8
    ld l, a
    srl e
    jr func_3f_402d
.dirty:
    ld h, high(palette_target)
    srl e
    jr nc, .source
    inc h                   ; palette_alternate
.source:
    ldh a, [hardware_type]
    inc a
    jr nz, .copy
    call func_3f_4067
    call func_3f_4067
    call func_3f_4067
    call func_3f_4067
    jr func_3f_402d
.copy:
    push de
    ld a, l
    and $7F
    ld e, a
    ld d, high(palette_current)
    ld b, 8
    call func_0462
    pop de
    jr func_3f_402d
    .assert $ <= $4067

; The colour at HL through the curve into palette_current + (L & 0x7F);
; HL = the next colour, L wrapping within 0x80-0xFE. A, B, C changed.
    .org $4067
func_3f_4067:
    push hl
    ld a, [hl+]
    ld c, [hl]              ; C = high byte, B = low byte
    ld b, a
    swap a                  ; twice the green value: low bits 5-7, high bits 0-1
    and $0E
    ld l, a
    ld a, c
    and $03
    swap a
    or l
    add a, low(colour_correction_tables) + $21
    ld l, a
    ld h, high(colour_correction_tables)
    ld a, [hl-]             ; the green word's high byte
    push af
    ld a, b
    and $1F
    ld b, [hl]
    ld l, a
    ld a, b
    or [hl]                 ; red | green low
    ld b, a
    ld a, c
    and $7C
    rrca
    rrca
    or low(colour_correction_tables) + $60
    ld l, a
    pop af
    or [hl]                 ; blue | green high; bit 15 dropped
    pop hl
    res 7, l
    ld c, h
    ld h, high(palette_current)
    ld [hl], b
    inc l
    ld [hl+], a
    set 7, l
    ld h, c
    ret
    .assert $ <= $409D

; The curve c(0-31) = 0, 5, 7, 8, 10, 11, 12, 14, 16, 17, 18, 19, 20, 21,
; 22, 23, 24, 25, 26, 27, 27, 28, 28, 29, 29, 30, 30, 30, 31, 31, 31, 31
; as red c, green c << 5 (words), blue c << 2.
    .org $409D
colour_correction_source:
    .db $00, $05, $07, $08, $0A, $0B, $0C, $0E, $10, $11, $12, $13, $14, $15, $16, $17
    .db $18, $19, $1A, $1B, $1B, $1C, $1C, $1D, $1D, $1E, $1E, $1E, $1F, $1F, $1F, $1F
    .dw $0000, $00A0, $00E0, $0100, $0140, $0160, $0180, $01C0
    .dw $0200, $0220, $0240, $0260, $0280, $02A0, $02C0, $02E0
    .dw $0300, $0320, $0340, $0360, $0360, $0380, $0380, $03A0
    .dw $03A0, $03C0, $03C0, $03C0, $03E0, $03E0, $03E0, $03E0
    .db $00, $14, $1C, $20, $28, $2C, $30, $38, $40, $44, $48, $4C, $50, $54, $58, $5C
    .db $60, $64, $68, $6C, $6C, $70, $70, $74, $74, $78, $78, $78, $7C, $7C, $7C, $7C
    .assert $ == $411D

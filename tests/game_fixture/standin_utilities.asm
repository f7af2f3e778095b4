; Stand-ins for the home bank's arithmetic and memory utilities, for test
; images that hold no utilities listing. Written from what callers are
; promised.
    .bank 0

    .org $019D
; HL = A x C; A, B and E end at 0.
func_019d:
    ld hl, $0000
    ld b, h
    ld e, $08
.bit:
    add hl, hl
    add a, a
    jr nc, .zero
    add hl, bc
.zero:
    dec e
    jr nz, .bit
    ret

    .org $0237
; Count the word at HL down unless it is 0; Z when it was or has become 0.
func_0237:
    ld a, [hl+]
    or [hl]
    dec hl
    ret z
    ld a, [hl]
    sub 1
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl-], a
    or [hl]
    ret

; Saturating increments: a byte, HL kept, Z when it was 0xFF; a word, A and
; HL kept, Z when it was 0xFFFF.
    .org $0245
func_0245:
    inc [hl]
    ret nz
    ld [hl], $FF
    ret
    .org $024A
func_024a:
    inc [hl]
    ret nz
    inc hl
    inc [hl]
    jr z, .stays
    dec hl
    ret
.stays:
    ld [hl], $FF
    dec hl
    ld [hl], $FF
    ret

    .org $0451
; Clear BC bytes at HL (0451), or fill them with A (0452); A = 0.
func_0451:
    xor a
func_0452:
    ld e, a
.byte:
    ld a, e
    ld [hl+], a
    dec bc
    ld a, b
    or c
    jr nz, .byte
    ret

    .org $045B
; Copy B bytes from DE to HL.
func_045b:
    ld a, [de]
    inc de
    ld [hl+], a
    dec b
    jr nz, func_045b
    ret

    .org $0462
; Copy B bytes from HL to DE.
func_0462:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, func_0462
    ret

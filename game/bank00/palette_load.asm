; Palette loading: a palette header number names one or more runs of
; palettes in bank 16 (or in WRAM bank 2); each run is copied into the
; target buffer at DE80 (WRAM bank 2) and marked in the request bytes FFA4
; (background) and FFA5 (objects). The frame loop prepares what is marked and
; the next VBlank uploads it.
    .include "shared_names.inc"
    .bank 0
    .org $04E7

; Load palette header A. DE kept; ROM bank and SVBK as the caller had them.
func_04e7:
    push de
    ld e, a
    ldh a, [$70]
    push af
    ldh a, [rom_bank_shadow]
    push af
    ld a, $02               ; the palette buffers are in WRAM bank 2
    ldh [$70], a
    ld a, $01               ; the header tables are in bank 1
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, e
    ld hl, $6290            ; palette_header_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.header:
    ld a, $01               ; the copy below left bank 16 mapped
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [hl+]
    ld b, a                 ; more, objects, first, count - 1
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a                 ; DE = source
    push hl
    ; Request mask: the first palette's bit, rotated in once per further palette.
    ld a, b
    rrca
    rrca
    rrca
    and $07
    or $F8
    ld l, a
    ld h, $00
    ld a, [hl]              ; bit_mask_table
    ld c, a
    ld h, a
    ld a, b
    and $07
    jr z, .masked
    ld l, a
.widen:
    rlc h
    ld a, h
    or c
    ld c, a
    dec l
    jr nz, .widen
.masked:
    ld hl, palette_dirty_bg
    bit 6, b
    jr z, .request
    inc l
.request:
    ld a, [hl]
    or c
    ld [hl], a
    ; Destination DE80 + 8 x first, past DEC0 for objects.
    ld a, b
    and $78
    add a, low(palette_target)
    ld l, a
    ld h, high(palette_target)
    ld a, b
    and $07
    inc a
    add a, a
    add a, a
    add a, a
    ld c, a                 ; 8 bytes a palette
    ld a, $16               ; palette_data
    ldh [rom_bank_shadow], a
    ld [$2222], a
.copy:
    ld a, [de]
    inc de
    ld [hl], a
    inc l                   ; the buffer lies within one page
    dec c
    jr nz, .copy
    pop hl
    bit 7, b
    jr nz, .header
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop af
    ldh [$70], a
    pop de
    ret
    .assert $ <= $0566, "palette loader overruns the DMA copy"

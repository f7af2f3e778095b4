; Stand-ins for the points counter and the glyph writer.
    .include "shared_names.inc"
    .bank 0

    .org $17FA
; tile_points += A, saturating at 0xFFFF; HL kept.
func_17fa:
    push hl
    ld hl, tile_points
    add a, [hl]
    ld [hl+], a
    jr nc, .done
    inc [hl]
    jr nz, .done
    ld a, $FF
    ld [hl-], a
    ld [hl], a
.done:
    pop hl
    ret
    .assert $ <= $180B

    .org $18D6
; The 16 rows of the one-bit glyph at HL into the two planes of the tile at
; BC, by the style in the low nibble of text_box_params byte 2: 0 the row
; into both, 1 0xFF and the row, 2 the row and 0xFF; any other style copies
; 32 bytes as they are and leaves the style byte's high nibble as the style.
; The glyph at 1C:4860 is always drawn in style 1. BC ends past the tile;
; DE and HL are kept.
func_18d6:
    push de
    push hl
    ld a, [text_box_params + 2]
    and $0F
    ld e, a
    ld a, h
    cp $48
    jr nz, .styled
    ld a, l
    cp $60
    jr nz, .styled
    ld e, 1
.styled:
    ld a, e
    cp 3
    jr nc, .copy
    ld d, 16
.row:
    ld a, e
    dec a                   ; style 1: 0xFF below
    ld a, [hl]
    jr nz, .plane0
    ld a, $FF
.plane0:
    ld [bc], a
    inc bc
    ld a, e
    cp 2
    ld a, [hl+]
    jr nz, .plane1
    ld a, $FF
.plane1:
    ld [bc], a
    inc bc
    dec d
    jr nz, .row
    pop hl
    pop de
    ret
.copy:
    ld d, 32
.byte:
    ld a, [hl+]
    ld [bc], a
    inc bc
    dec d
    jr nz, .byte
    ld hl, text_box_params + 2
    ld a, [hl]
    swap a
    and $0F
    ld [hl], a
    pop hl
    pop de
    ret
    .assert $ <= $1920

    .org $19A5
; Character A drawn at DE: 32 bytes of A XOR the row mask at CBBA (no glyph
; set is read); DE += 32, BC and HL kept.
func_19a5:
    push bc
    push hl
    ld hl, screen_vars + 5
    xor [hl]
    ld b, 32
.byte:
    ld [de], a
    inc de
    dec b
    jr nz, .byte
    pop hl
    pop bc
    ret
    .assert $ <= $19DD

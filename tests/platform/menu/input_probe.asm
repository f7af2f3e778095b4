; A cartridge whose picture shows what it has seen of the joypad: once a
; frame it adds 1 plus the pressed inputs (d-pad in the high nibble, buttons
; in the low one) to a 16-bit sum and shows the sum as the colour of the
; background behind a fixed pattern. Every frame therefore depends on all
; input so far.
SUM_LO  equ $80
SUM_HI  equ $81
P1      equ $00
LCDC    equ $40
LY      equ $44
BCPS    equ $68
BCPD    equ $69

.bank 0
.org $0100
    nop
    jp start

.org $0150
start:
    di
    ld sp, $FFFE
    xor a
    ldh [SUM_LO], a
    ldh [SUM_HI], a
.off:                       ; the LCD goes off only in VBlank
    ldh a, [LY]
    cp 144
    jr nz, .off
    xor a
    ldh [LCDC], a
    ld hl, $8000            ; tile 0: an irregular pattern of colours 0 and 1
    ld de, tile
    ld b, 16
.copy:
    ld a, [de]
    ld [hl+], a
    inc de
    dec b
    jr nz, .copy
    ld a, $82               ; colour 1 of palette 0: white
    ldh [BCPS], a
    ld a, $FF
    ldh [BCPD], a
    ld a, $7F
    ldh [BCPD], a
    ld a, $91               ; LCD and background on
    ldh [LCDC], a
frame:
.vblank:
    ldh a, [LY]
    cp 144
    jr nz, .vblank
    ld a, $10               ; buttons
    ldh [P1], a
    ldh a, [P1]
    ldh a, [P1]
    cpl
    and $0F
    ld b, a
    ld a, $20               ; d-pad
    ldh [P1], a
    ldh a, [P1]
    ldh a, [P1]
    cpl
    and $0F
    swap a
    or b
    ld c, a
    ld b, 0
    ldh a, [SUM_LO]
    ld l, a
    ldh a, [SUM_HI]
    ld h, a
    inc hl
    add hl, bc
    ld a, l
    ldh [SUM_LO], a
    ld a, h
    ldh [SUM_HI], a
    ld a, $80               ; colour 0 of palette 0, auto-increment
    ldh [BCPS], a
    ld a, l
    ldh [BCPD], a
    ld a, h
    and $7F
    ldh [BCPD], a
.active:
    ldh a, [LY]
    cp 144
    jr z, .active
    jr frame

tile:
    .db $01, $00, $03, $00, $86, $00, $4C, $00, $38, $00, $F1, $00, $22, $00, $95, $00

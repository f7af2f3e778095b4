; The wave effects' tables: wave_table, one sine period of a chosen
; amplitude in WRAM bank 2, and raster_table, a scroll value per screen line
; read from wave_table at a phase that frame_tick moves.
    .include "shared_names.inc"
    .bank 1

    .org $474F
; wave_table from amplitude C: a quarter period scaled, mirrored, then the
; negative half. C is kept.
func_01_474f:
    ld a, 2
    ldh [$70], a            ; SVBK
    ld d, 0
.quarter:
    ld a, d
    add a, low(wave_sine_table)
    ld l, a
    ld h, high(wave_sine_table)
    ld a, [hl]
    call func_019d          ; HL = A x C
    ld a, h
    ld h, high(wave_table)
    ld l, d
    ld [hl], a
    inc d
    ld a, d
    cp $20
    jr nz, .quarter
    ld hl, wave_table + $1F
    ld de, wave_table + $20
    ld b, $20
.mirror:
    ld a, [hl-]
    ld [de], a
    inc e
    dec b
    jr nz, .mirror
    ld hl, wave_table + $3F
    ld b, $40
.negative:
    ld a, [hl-]
    cpl
    inc a
    ld [de], a
    inc e
    dec b
    jr nz, .negative
    xor a
    ldh [$70], a
    ret
    .assert $ <= $478B

    .org $478B
; round(256 sin(i pi / 64)), i = 0-31, the last held at 0xFF.
wave_sine_table:
    .db $00, $0D, $19, $26, $32, $3E, $4A, $56, $62, $6D, $79, $84, $8E, $98, $A2, $AC
    .db $B5, $BE, $C6, $CE, $D5, $DC, $E2, $E7, $ED, $F1, $F5, $F8, $FB, $FD, $FF, $FF
    .assert high(wave_sine_table) == high(wave_sine_table + $1F)

; raster_table from wave_table, B entries a line from the phase of
; frame_tick. B is kept.
func_01_47ab:
    ld a, 2
    ldh [$70], a
    ld a, [frame_tick]
    and $7F
    ld c, a
    ld hl, raster_table
    ld d, high(wave_table)
.line:
    ld a, c
    ld e, a
    ld a, [de]
    ld [hl], a
    inc hl
    ld a, c
    add a, b
    and $7F
    ld c, a
    ld a, h
    cp high(raster_table) + 1
    jr nz, .line
    xor a
    ldh [$70], a
    ret
    .assert $ == $47CD

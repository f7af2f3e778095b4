; The colours of a palette fade as separate components: 0x30 CGB colour
; words of bank 0x16 (bits 0-4 red, 5-9 green, 10-14 blue) into 0x30
; entries of 3 bytes green, blue, red, for the fade step of bank 0x01 to
; weight and add.
    .include "shared_names.inc"
    .bank 0

; 0x30 colours from HL (bank 0x16) to DE (E alone advances: the 0x90
; bytes lie in one page). A = the caller's bank, the flags as found; HL +
; 0x60, E + 0x90, B = 0.
    .org $13D7
func_13d7:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $16
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld b, $30
.colour:
    ld a, [hl+]
    ld c, a                 ; the low byte
    ld a, [hl]
    sla c                   ; the word shifted left three times
    rla
    sla c
    rla
    sla c
    rla
    and $1F                 ; green
    ld [de], a
    inc e
    ld a, [hl-]
    rrca
    rrca
    and $1F                 ; blue
    ld [de], a
    inc e
    ld a, [hl+]
    and $1F                 ; red
    ld [de], a
    inc e
    inc hl
    dec b
    jr nz, .colour
    pop af
    ldh [rom_bank_shadow], a
    .assert $ == $1406
; The bank register alone (the shadow was written just before).
func_1406:
    ld [$2222], a
    ret
    .assert $ == $140A

; Tilesets and dictionary streams. A tileset is a run of 8-byte records
; [dictionary][stream bank][stream hi][stream lo][destination hi]
; [destination lo and bank nibble][more, length hi][length lo]; each stream
; mixes literals with references into a dictionary elsewhere in ROM.
;
; Dictionary records (3 bytes): [bit 7 long references, bank][address hi][lo].
; HRAM while decoding: FF8C-FF8D length left, FF8E stream bank, FF8F the
; dictionary's first byte, FF90-FF91 its address, FF8A reference length,
; FF8B flag byte; FF92-FF93 the record being decoded.
    .include "shared_names.inc"
    .bank 0
    .org $0775

; Load tileset A (metatile map and collision table, WRAM bank 3). SVBK and
; the ROM bank as the caller had them.
func_0775:
    ld e, a
    ldh a, [$70]
    push af
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, e
    ld hl, $7964            ; tileset_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.record:
    ld a, [hl+]
    push hl
    ld hl, $794E            ; dictionary_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ldh [hram_temp + 5], a
    ld a, [hl+]
    ldh [hram_temp + 7], a
    ld a, [hl]
    ldh [hram_temp + 6], a
    pop hl
    ld a, [hl+]
    ldh [hram_temp + 4], a
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a                 ; BC = stream
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    ld a, l
    ldh [hram_temp + 8], a
    ld a, h
    ldh [hram_temp + 9], a
    ld a, [hl+]
    and $7F
    ldh [hram_temp + 3], a
    ld a, [hl]
    ldh [hram_temp + 2], a
    ld h, b
    ld l, c
    call func_07da
    ld a, $01               ; the decoder leaves its own banks mapped
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 8]
    ld l, a
    ldh a, [hram_temp + 9]
    ld h, a
    ld a, [hl+]
    inc hl
    add a, a
    jr c, .record
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop af
    ldh [$70], a
    ret
    .assert $ <= $07DA, "tileset loader overruns the dictionary decoder"

    .org $07DA
; Unpack the dictionary stream at HL (bank FF8E) to DE, whose low nibble
; selects the VRAM and WRAM banks, until the length at FF8C runs out. Flag
; bits are taken from bit 0 up; references never cross a bank end.
func_07da:
    ld a, e
    and $0F
    ldh [$4F], a
    ldh [$70], a
    ld a, e
    and $F0
    ld e, a
.group:
    ldh a, [hram_temp + 4]
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [hl+]
    ldh [hram_temp + 1], a
    ld c, 8
.item:
    ldh a, [hram_temp + 4]  ; a reference left the dictionary bank mapped
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 1]
    rrca
    ldh [hram_temp + 1], a
    jr c, .reference
    ld a, [hl+]
    ld [de], a
    inc de
    call func_0854          ; count the byte down; Z at the end
    ret z
    jr .next
.reference:
    push bc
    ldh a, [hram_temp + 5]
    bit 7, a
    jr nz, .long
    ld a, [hl+]             ; [offset lo][length - 3 | offset hi]
    ld c, a
    ld a, [hl]
    and $0F
    ld b, a
    ld a, [hl+]
    swap a
    and $0F
    add a, 3
    ldh [hram_temp], a
    jr .source
.long:
    ld a, [hl+]             ; [length, 0 = 256][offset lo][offset hi]
    ldh [hram_temp], a
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld b, a
.source:
    push hl
    ldh a, [hram_temp + 6]
    ld l, a
    ldh a, [hram_temp + 7]
    ld h, a
    add hl, bc
    ldh a, [hram_temp + 5]
    and $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    call func_0854
    jr z, .done
    ldh a, [hram_temp]
    dec a
    ldh [hram_temp], a
    jr nz, .copy
    pop hl
    pop bc
.next:
    dec c
    jr nz, .item
    jr .group
.done:
    pop hl
    pop bc
    ret
    .assert $ <= $0854, "dictionary decoder overruns the countdown"

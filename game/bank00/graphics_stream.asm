; The graphics stream decoder. A stream has no header: the caller's record
; gives the packing mode, the bank, and the number of 16-byte units to make.
; Streams run on over bank ends (7FFF of bank k, then 4000 of bank k + 1).
;
;   mode 0  raw bytes
;   mode 1  LZ: flag bytes (bit 7 first), literals, 1-byte references
;           [length 7-5 | distance - 1 4-0], length 0: a length byte follows
;   mode 2  per unit: two masks, a fill byte, then a literal per clear bit
;   mode 3  LZ with 2-byte references [distance - 1 low][length 7-3 | high 2-0]
;
; Scratch in HRAM: FF8A flag byte (mode 2: second mask), FF8B flag bits left
; (mode 2: fill), FF8E FF in mode 3, FF8F reference length, FF92-FF93 the
; reference offset.
    .include "shared_names.inc"
    .bank 0
    .org $064E

; Unpack B + 1 units of the stream at C:HL (mode in bits 7-6 of C) to DE,
; whose low nibble selects the VRAM bank and the WRAM bank.
func_064e:
    ld a, e
    and $0F
    ldh [$4F], a
    ldh [$70], a
    ld a, e
    and $F0
    ld e, a
    ld a, c
    and $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    inc b                   ; units
    ld a, c
    and $C0
    jr z, gfx_stream_raw
    cp $80
    jp nz, gfx_stream_lz
.masked:
    call func_0678
    dec b
    jr nz, .masked
    ret
    .assert $ <= $0678, "stream decoder overruns the masked unit"

    .org $0678
; One mode-2 unit: masks m1 (bytes 0-7) and m2 (bytes 8-15), bit 7 first;
; a set bit writes the fill byte, a clear one the next literal. Both masks 0:
; sixteen literals and no fill byte.
func_0678:
    call func_0764
    ld c, a
    call func_0764
    ldh [hram_temp], a
    or c
    jr nz, .packed
    ld c, 16
.literal:
    call func_0764
    ld [de], a
    inc de
    dec c
    jr nz, .literal
    ret
.packed:
    call func_0764
    ldh [hram_temp + 1], a
    call .half
    ldh a, [hram_temp]
    ld c, a
.half:
    push bc
    ld b, 8
.bit:
    sla c
    ldh a, [hram_temp + 1]
    jr c, .put
    call func_0764
.put:
    ld [de], a
    inc de
    dec b
    jr nz, .bit
    pop bc
    ret

; Mode 0: B units of 16 raw bytes.
gfx_stream_raw:
    ld c, 16
.byte:
    call func_0764
    ld [de], a
    inc de
    dec c
    jr nz, .byte
    dec b
    jr nz, gfx_stream_raw
    ret

; Modes 1 and 3 (A = C AND 0xC0).
gfx_stream_lz:
    cp $C0
    jr z, .long
    xor a
    ldh [hram_temp + 9], a  ; short references never set the high offset
    jr .kind
.long:
    ld a, $FF
.kind:
    ldh [hram_temp + 4], a
    ld a, b
    call func_01ac          ; BC = units x 16, the bytes to make
    ld a, 1
    ldh [hram_temp + 1], a
.item:
    ldh a, [hram_temp + 1]
    dec a
    ldh [hram_temp + 1], a
    jr nz, .flag
    ld a, 8
    ldh [hram_temp + 1], a
    ld a, [hl+]
    ldh [hram_temp], a
    call func_0752
.flag:
    ldh a, [hram_temp]
    add a, a
    ldh [hram_temp], a
    jr c, .reference
    call func_074e
    jr nz, .item
    ret
.reference:
    ldh a, [hram_temp + 4]
    and a
    jr nz, .reference3
    ld a, [hl]
    and $1F
    ldh [hram_temp + 8], a
    xor [hl]                ; the length bits
    jr nz, .length1
    inc hl
    call func_0752
    ld a, [hl]              ; length byte, 0 = 256
    jr .length
.length1:
    ld a, [hl]
    swap a
    rrca
    and $07
    inc a
    jr .length
.reference3:
    ld a, [hl+]
    ldh [hram_temp + 8], a
    call func_0752
    ld a, [hl]
    and $07
    ldh [hram_temp + 9], a
    xor [hl]                ; the length bits
    jr nz, .length3
    inc hl
    call func_0752
    ld a, [hl]
    jr .length
.length3:
    ld a, [hl]
    rrca
    rrca
    rrca
    and $1F
    add a, 2
.length:
    ldh [hram_temp + 5], a
    inc hl
    call func_0752
    push hl
    ; Source = DE - offset - 1. Nothing checks it against the output start:
    ; a long reach reads whatever lies before the destination.
    ldh a, [hram_temp + 8]
    cpl
    add a, e
    ld l, a
    ldh a, [hram_temp + 9]
    cpl
    adc a, d
    ld h, a
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec bc
    ld a, b
    or c
    jr z, .done             ; the output may end inside a reference
    ldh a, [hram_temp + 5]
    dec a
    ldh [hram_temp + 5], a
    jr nz, .copy
    pop hl
    jr .item
.done:
    pop hl
    ret
    .assert $ <= $074E, "LZ modes overrun the literal"

    .org $074E
; One LZ literal; then the bank-end step. Z when the output is complete.
func_074e:
    ld a, [hl+]
    ld [de], a
    inc de
    dec bc
    .assert $ == $0752      ; falls into the next entry
; After a stream byte: past 7FFF the stream goes on at 4000 of the next bank.
; A = B OR C, so Z tells the LZ loop it is done.
func_0752:
    ld a, h
    cp $80
    jr nz, .done
    ld h, $40
    ldh a, [rom_bank_shadow]
    inc a
    ldh [rom_bank_shadow], a
    ld [$2222], a
.done:
    ld a, b
    or c
    ret
    .assert $ <= $0764

    .org $0764
; A = the next stream byte, following the stream into the next bank.
func_0764:
    ld a, [hl+]
    bit 7, h
    ret z
    ld h, $40
    push af
    ldh a, [rom_bank_shadow]
    inc a
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop af
    ret
    .assert $ <= $0775

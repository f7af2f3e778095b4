; The player code service: a save's profile id with its profile bytes, its
; exchange flags or one 6-bit value as a short code of printable characters,
; and a typed code checked and turned back into save variables. Services by
; B, the code kind in C; it runs with WRAM bank 7 mapped, where the code's
; text and symbols lie.
;
; A code is a stream of 6-bit symbols, one a byte in code_symbols: the
; header, the kind's fields, four bits that take the checksum nibble. Fields
; go in least significant bit first, in the order of their layout records;
; our order is that of their addresses, but for the header, whose order
; (check value, kind, id low, id high) is that of the unpacked record at
; loader_scratch. The check value, the alphabet and the keystream of the
; scrambling are our own too: the check value is the sum of the id bytes
; (and of item_scratch for kind 3) AND 7, and no service tests it.
    .include "shared_names.inc"
    .bank 3

; A kind-0 code made with the two variant bytes of the profile changed for
; the time of the call: high = low OR high, low = ((low OR high) XOR 1) OR
; high.
    .org $481B
func_03_481b:
    ld hl, profile_variant_low
    ld a, [hl+]
    ld d, a
    ld e, [hl]
    or e
    ld [hl-], a
    xor 1
    or e
    ld [hl], a
    ld bc, $0000            ; service 0, kind 0
    call func_03_4836
    ld hl, profile_variant_low
    ld [hl], d
    inc hl
    ld [hl], e
    ret
    .assert $ <= $4836

; Service B for kind C with WRAM bank 7 mapped. B = the result; A = the
; WRAM bank found, the flags as they came; DE kept.
    .org $4836
func_03_4836:
    push de
    ldh a, [$70]            ; SVBK
    push af
    ld a, 7
    ldh [$70], a
    call func_03_4846
    pop af
    ldh [$70], a
    pop de
    ret
    .assert $ == $4846

func_03_4846:
    ld a, b
    rst $00
    .assert $ == $4848
    .dw func_03_4852, func_03_48e5, func_03_49a4, func_03_49be, func_03_4960
    .assert $ == $4852

; Service 0: a code of kind C, its symbols and its text.
func_03_4852:
    ld hl, code_text
    ld b, $40
    call func_044b
    call func_03_4a7d
    call func_03_49be
    call func_03_4887
    ld hl, code_check_value
    ld [hl+], a
    ld [hl], c              ; code_kind
    ld a, 4
    call func_03_48a8       ; the header
    call func_03_48a7       ; the kind's fields
    xor a
    ld b, 4
    call func_03_48c1       ; room for the checksum
    call func_03_4a5b
    ld hl, code_symbols + 19
    or [hl]
    ld [hl], a
    call func_03_4a69
    call func_03_4a3e
    jp func_03_49d9
    .assert $ <= $4887

; The check value of kind C. C kept.
    .org $4887
func_03_4887:
    ld hl, profile_id
    ld a, [hl+]
    add a, [hl]
    ld b, a
    ld a, c
    cp 3
    ld a, b
    jr nz, .mask
    ld hl, item_scratch
    add a, [hl]
.mask:
    and 7
    ret
    .assert $ <= $48A7

; The fields of layout C (48A7) or A (48A8) packed, each from its byte on
; page C6. BC kept.
    .org $48A7
func_03_48a7:
    ld a, c
func_03_48a8:
    push bc
    ld hl, code_layout_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld c, [hl]              ; the count
    inc hl
.field:
    ld e, [hl]
    inc hl
    ld b, [hl]              ; the width
    inc hl
    ld d, high(save_profile)
    ld a, [de]
    call func_03_48c1
    dec c
    jr nz, .field
    pop bc
    ret
    .assert $ == $48C1

; The B low bits of A into the stream, bit 0 first: each shifts the symbols
; left by one as one number, bit 5 of a symbol into bit 0 of the one before.
; BC, DE, HL kept.
func_03_48c1:
    push bc
    push de
    push hl
    ld d, a
.bit:
    ld hl, code_symbols + 19
    ld c, 20
    srl d
.symbol:
    ld a, [hl]
    rla
    cp $40
    ccf                     ; carry: the bit that leaves
    res 6, a
    ld [hl-], a
    dec c
    jr nz, .symbol
    dec b
    jr nz, .bit
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $48E5

; Service 1: the typed code of kind C at loader_scratch checked and unpacked
; there. B = 0 when it is valid; 1 for a character outside the alphabet, a
; wrong checksum or another kind. The check value is not tested.
    .org $48E5
func_03_48e5:
    ld hl, code_text
    ld b, $40
    call func_044b
    call func_03_4a7d
    call func_03_4a15
    jr c, .refused
    call func_03_4a3e
    call func_03_4ace
    ld hl, code_symbols - 1
    rst $10                 ; the last symbol
    ld a, [hl]
    and $0F
    ld e, a                 ; the sum it was made with
    xor [hl]
    ld [hl], a
    call func_03_4a5b
    cp e
    jr nz, .refused
    call func_03_491a
    ld a, [loader_scratch + 1]
    cp c
    ld b, 0
    ret z
.refused:
    ld b, 1
    ret
    .assert $ == $4918

; The header and the fields of kind C taken from the stream, one byte each
; from loader_scratch on.
    .org $491A
func_03_491a:
    ld de, loader_scratch
    ld a, 4
    call func_03_4923
    ld a, c
    .assert $ == $4923
; The fields of layout A from DE on. B changed.
func_03_4923:
    ld hl, code_layout_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld b, [hl]
    inc hl
.field:
    inc hl
    ld a, [hl+]             ; the width
    call func_03_4937
    ld [de], a
    inc de
    dec b
    jr nz, .field
    ret
    .assert $ == $4937

; A = the next A bits of the stream, the first in bit 0: each leaves bit 5
; of the first symbol as the symbols shift left. BC, DE, HL kept.
func_03_4937:
    push bc
    push de
    push hl
    ld b, a
    ld de, $0100            ; D the bit, E the bits taken
.bit:
    ld hl, code_symbols + 19
    ld c, 20
    and a
.symbol:
    ld a, [hl]
    rla
    cp $40
    ccf
    res 6, a
    ld [hl-], a
    dec c
    jr nz, .symbol
    jr nc, .zero
    ld a, e
    or d
    ld e, a
.zero:
    sla d
    dec b
    jr nz, .bit
    ld a, e
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $4960

; Service 4: an unpacked code of kind C applied.
    .org $4960
func_03_4960:
    call func_03_4a7d
    ld a, c
    cp 2
    jr c, func_03_496c
    jr z, func_03_498d
    ret                     ; kind 3: nothing
    .assert $ <= $496C

; Kinds 0 and 1: every field written to its variable, then the id.
    .org $496C
func_03_496c:
    ld hl, code_layout_0
    ld de, loader_scratch + 4
    ld b, [hl]
    inc hl
.field:
    ld a, [de]
    inc de
    push de
    ld e, [hl]
    ld d, high(save_profile)
    ld [de], a
    pop de
    inc hl
    inc hl
    dec b
    jr nz, .field
    ld hl, loader_scratch + 2
    ld a, [hl+]
    ld [profile_id], a
    ld a, [hl]
    ld [profile_id + 1], a
    ret
    .assert $ == $498D

; Kind 2: the eight flag bytes ORed into exchange_flags; the two bits of
; C607 that follow them in the layout are not applied.
func_03_498d:
    ld hl, loader_scratch + 4
    ld de, exchange_flags
    ld b, 8
.flags:
    ld a, [de]
    or [hl]
    ld [de], a
    inc hl
    inc de
    dec b
    jr nz, .flags
    ret
    .assert $ <= $49A4

; Service 2: B = 0 when the unpacked code's id is 0 or the save's, else 1.
    .org $49A4
func_03_49a4:
    ld hl, loader_scratch + 2
    ld a, [hl+]
    or [hl]
    ld b, 0
    ret z
    dec hl
    ld de, profile_id
    ld a, [de]
    cp [hl]
    jr nz, .other
    inc de
    inc hl
    ld a, [de]
    cp [hl]
    ret z
.other:
    inc b
    ret
    .assert $ <= $49BE

; Service 3: a save without an id takes the low bytes of play_frame_count
; (the high one below 0x80); both 0, DIV until it is not. C, DE kept.
    .org $49BE
func_03_49be:
    ld hl, profile_id
    ld a, [hl+]
    or [hl]
    ret nz
    ld a, [play_frame_count + 1]
    and $7F
    ld [hl-], a
    ld b, a
    ld a, [play_frame_count]
.low:
    ld [hl], a
    or b
    ret nz
    ldh a, [$04]            ; DIV
    jr .low
    .assert $ <= $49D9

; The code's text: the characters of the symbols in the groups of kind C,
; each group followed by its separator.
    .org $49D9
func_03_49d9:
    ld hl, code_group_table
    ld a, c
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld de, code_symbols
    ld bc, code_text
.group:
    ld a, [hl]
    and $0F
    ret z
    push hl
.character:
    push af
    ld a, [de]
    inc de
    ld hl, code_alphabet
    rst $10
    ld a, [hl]
    ld [bc], a
    inc bc
    pop af
    dec a
    jr nz, .character
    pop hl
    ld a, [hl+]
    and $F0
    ld [bc], a
    inc bc
    jr .group
    .assert $ == $4A02

; Per kind its groups: bits 3-0 the characters, bits 7-4 the separator.
code_group_table:
    .dw .four, .four, .three, .one
.four:
    .db $25, $05, $25, $05, $00
.three:
    .db $25, $05, $25, $00
.one:
    .db $05, $00
    .assert $ == $4A15

; The typed characters of the code's length to symbols; carry when one is
; not in the alphabet. C kept.
func_03_4a15:
    call func_03_4ace
    ld b, a
    ld de, code_symbols
.character:
    ld a, e
    add a, low(loader_scratch) - low(code_symbols)
    ld l, a
    ld h, high(loader_scratch)
    ld a, [hl]
    push bc
    ld hl, code_alphabet
    ld b, 64
    .assert $ == $4A29
; The alphabet searched for character A.
func_03_4a29:
    cp [hl]
    jr z, .found
    inc hl
    dec b
    jr nz, func_03_4a29
    pop bc
    scf
    ret
.found:
    pop bc
    ld a, l
    sub low(code_alphabet)
    ld [de], a
    inc e
    dec b
    jr nz, func_03_4a15.character
    ret
    .assert $ <= $4A3E

; The symbols of the code's length XORed with the keystream from entry 4s,
; s being bits 3-5 of the first symbol, which only the low three bits of its
; key change: the same step scrambles and unscrambles. C kept.
    .org $4A3E
func_03_4a3e:
    call func_03_4ace
    ld b, a
    ld hl, code_symbols
    ld a, [hl]
    and $38
    rrca
    ld de, code_scramble_table
    call func_0068
    ld a, [de]
    and 7
.symbol:
    xor [hl]
    ld [hl+], a
    inc de
    ld a, [de]
    dec b
    jr nz, .symbol
    ret
    .assert $ <= $4A5B

; A = the sum of the 20 symbol bytes AND 0x0F.
    .org $4A5B
func_03_4a5b:
    ld hl, code_symbols
    ld b, 20
    xor a
.add:
    add a, [hl]
    inc hl
    dec b
    jr nz, .add
    and $0F
    ret
    .assert $ == $4A69

; A code shorter than 20 symbols moved from the end of code_symbols to its
; start; the bytes behind it keep what they held.
func_03_4a69:
    call func_03_4ace
    cp 20
    ret nc
    ld b, a
    ld a, low(code_symbols) + 20
    sub b
    ld l, a
    ld h, high(code_symbols)
    ld de, code_symbols
    jp func_0462
    .assert $ <= $4A7D

    .org $4A7D
func_03_4a7d:
    ld a, c
    and 3
    ld c, a
    ret
    .assert $ <= $4A82

; Per kind (and 4, the header) the fields: a count, then per field the low
; byte of its variable on page C6 and its width.
    .org $4A82
code_layout_table:
    .dw code_layout_0, code_layout_0, code_layout_2, code_layout_3, .header
.header:
    .db 4, $E8, 3, $E9, 2, $00, 8, $01, 7
    .assert $ == $4A95
code_layout_0:
    .db 17, $02, 8, $03, 8, $04, 8, $05, 8, $06, 8, $07, 2, $09, 8, $0A, 8, $0B, 8
    .db $0C, 8, $0D, 8, $0F, 6, $10, 4, $11, 1, $12, 1, $13, 1, $15, 1
    .assert $ == $4AB8
code_layout_2:
    .db 9, $16, 8, $17, 8, $18, 8, $19, 8, $1A, 8, $1B, 8, $1C, 8, $1D, 8, $07, 2
    .assert $ == $4ACB
code_layout_3:
    .db 1, $E6, 6
    .assert $ == $4ACE

; A = the length of a code of kind C.
func_03_4ace:
    ld hl, code_length_table
    ld a, c
    rst $10
    ld a, [hl]
    ret
    .assert $ <= $4AD6

    .org $4AD6
code_length_table:
    .db $14, $14, $0F, $05
code_scramble_table:
    .db $12, $34, $19, $35, $3D, $27, $2C, $1C, $34, $32, $32, $3A
    .db $2A, $1C, $07, $2C, $21, $23, $12, $1F, $06, $2F, $20, $06
    .db $18, $0E, $31, $28, $2D, $23, $1E, $32, $0D, $05, $37, $1D
    .db $1C, $10, $1A, $39, $01, $06, $21, $3A, $1A, $24, $0D, $2B
    .assert $ == $4B0A

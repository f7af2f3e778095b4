; Home-bank utilities: arithmetic, two-byte BCD counters, bit sets and the
; game flags, counters, and memory fill and copy. Code of every bank calls
; them, so each keeps what its callers expect in the registers it does not
; name as results.
    .include "shared_names.inc"
    .bank 0

; ---------------------------------------------------------------------------
; Arithmetic and conversion
; ---------------------------------------------------------------------------

    .org $0176
; A = B = number of 1 bits in A.
func_0176:
    ld b, 0
.next:
    add a, a
    jr nc, .zero
    inc b
.zero:
    and a                   ; INC B changed Z: ask A again
    jr nz, .next
    ld a, b
    ret
    .assert $ <= $0181, "bit count overruns the BCD add"

    .org $0181
; [HL] += BC in decimal (two-byte BCD, low byte first). Past 9999 both bytes
; become 0x63, carry set: one caller keeps a total that must stop there.
func_0181:
    ld a, [hl]
    add a, c
    daa
    ld [hl+], a
    ld a, [hl]
    adc a, b
    daa
    ld [hl-], a
    ret nc
    ld a, $63
    ld [hl+], a
    ld [hl-], a
    ret
    .assert $ <= $018F, "BCD add overruns the BCD subtract"

    .org $018F
; [HL] -= BC in decimal; below 0 it stays at 0 and returns carry.
func_018f:
    ld a, [hl]
    sub a, c
    daa
    ld [hl+], a
    ld a, [hl]
    sbc a, b
    daa
    ld [hl-], a
    ret nc
    xor a
    ld [hl+], a
    ld [hl-], a
    scf
    ret
    .assert $ <= $019D, "BCD subtract overruns the multiply"

    .org $019D
; HL = A x C by shift and add, the bits of A from the top down.
func_019d:
    ld hl, 0
    ld b, h
    ld e, 8
.step:
    add hl, hl
    add a, a
    jr nc, .skip
    add hl, bc
.skip:
    dec e
    jr nz, .step
    ret
    .assert $ <= $01AC, "multiply overruns x16"

    .org $01AC
; BC = A x 16; A = B.
func_01ac:
    swap a
    ld b, a
    and $F0
    ld c, a
    ld a, b
    and $0F
    ld b, a
    ret
    .assert $ <= $01B7, "x16 overruns x8"

    .org $01B7
; BC = A x 8; A = B.
func_01b7:
    rlca
    rlca
    rlca
    ld b, a
    and $F8
    ld c, a
    ld a, b
    and $07
    ld b, a
    ret
    .assert $ <= $01C3, "x8 overruns x4"

    .org $01C3
; BC = A x 4; A = C.
func_01c3:
    ld b, 0
    add a, a
    rl b
    add a, a
    rl b
    ld c, a
    ret
    .assert $ <= $01CD, "x4 overruns the sign extension"

    .org $01CD
; BC = A as a signed byte.
func_01cd:
    ld b, $00
    bit 7, a
    jr z, .positive
    dec b
.positive:
    ld c, a
    ret
    .assert $ <= $01D6, "sign extension overruns the compare"

    .org $01D6
; Unsigned HL against BC: A = 0 and Z when equal, A = 0xFF and carry when
; HL is lower, A = 1 with Z and carry clear when HL is higher.
func_01d6:
    ld a, h
    cp b
    jr nz, .differ
    ld a, l
    cp c
    jr nz, .differ
    xor a
    ret
.differ:
    jr c, .lower
    ld a, 1
    and a
    ret
.lower:
    scf
    ld a, $FF
    ret
    .assert $ <= $01EA, "compare overruns the highest-bit search"

    .org $01EA
; A = number of the highest set bit, carry set; A = 0 gives Z, no carry.
func_01ea:
    and a
    ret z
    push bc
    ld c, $FF
.shift:
    inc c
    srl a
    jr nz, .shift
    ld a, c
    pop bc
    scf
    ret
    .assert $ <= $01F8, "highest-bit search overruns the lowest-bit search"

    .org $01F8
; A = number of the lowest set bit, carry set; A = 0 gives Z, no carry.
func_01f8:
    and a
    ret z
    push bc
    ld c, 8
.shift:
    dec c
    add a, a
    jr nz, .shift
    ld a, c
    pop bc
    scf
    ret
    .assert $ <= $0205, "lowest-bit search overruns the bit test"

; ---------------------------------------------------------------------------
; Bit sets: bit n of the set at HL is bit n & 7 of [HL + n >> 3]
; ---------------------------------------------------------------------------

    .org $0205
; Test bit A of the set at HL: NZ when set.
func_0205:
    push hl
    push bc
    call func_0223
    and [hl]
    pop bc
    pop hl
    ret
    .assert $ <= $020E, "bit test overruns the bit set"

    .org $020E
; Set bit A of the set at HL; A = the new byte.
func_020e:
    push hl
    push bc
    call func_0223
    or [hl]
    ld [hl], a
    pop bc
    pop hl
    ret
    .assert $ <= $0218, "bit set overruns the bit clear"

    .org $0218
; Clear bit A of the set at HL; A = the new byte.
func_0218:
    push hl
    push bc
    call func_0223
    cpl
    and [hl]
    ld [hl], a
    pop bc
    pop hl
    ret
    .assert $ <= $0223, "bit clear overruns the bit address"

    .org $0223
; HL = the byte of bit A, A = its mask; BC points into the mask table at
; 00F8, which the palette loader reads too.
func_0223:
    ld b, $00
    ld c, a
    srl c
    srl c
    srl c
    add hl, bc
    and $07
    or $F8
    ld c, a
    ld a, [bc]
    ret
    .assert $ <= $0237, "bit address overruns the countdown"

; ---------------------------------------------------------------------------
; Counters
; ---------------------------------------------------------------------------

    .org $0237
; Decrement the word at HL unless it is 0. Z when it was or has become 0;
; A = high OR low of the new value.
func_0237:
    ld a, [hl+]
func_0238:
    or [hl]
    dec hl
    ret z
    ld a, [hl]
    sub a, 1
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl-], a
    or [hl]
    ret
    .assert $ <= $0245, "countdown overruns the byte count-up"

    .org $0245
; Increment the byte at HL, stopping at 0xFF; Z when it was already there.
func_0245:
    inc [hl]
    ret nz
    ld [hl], $FF            ; leaves the Z of the wrap
    ret
    .assert $ <= $024A, "byte count-up overruns the word count-up"

    .org $024A
; Increment the word at HL, stopping at 0xFFFF; Z when it was already there.
func_024a:
    inc [hl]
    ret nz
    inc hl
    inc [hl]
    dec hl
    ret nz
    ld [hl], $FF
    inc hl
    ld [hl], $FF
    dec hl
    ret
    .assert $ <= $0259, "word count-up overruns the decimal digits"

    .org $0259
; The decimal digits of A: B = hundreds, C = tens, A = ones.
func_0259:
    ld bc, 0
.hundreds:
    cp 100
    jr c, .tens
    sub a, 100
    inc b
    jr .hundreds
.tens:
    cp 10
    ret c
    sub a, 10
    inc c
    jr .tens
    .assert $ <= $026D, "decimal digits overrun the joypad reader"

; ---------------------------------------------------------------------------
; Memory. A count of 0 in B means 256 bytes; the BC forms decrement before
; they test, so their callers pass at least 1.
; ---------------------------------------------------------------------------

    .org $044B
; Clear B bytes at HL.
func_044b:
    xor a
    .assert $ == $044C      ; falls into the next entry
; Fill B bytes at HL with A.
func_044c:
    ld [hl+], a
    dec b
    jr nz, func_044c
    ret
    .assert $ <= $0451, "byte fill overruns the word fill"

    .org $0451
; Clear BC bytes at HL.
func_0451:
    xor a
    .assert $ == $0452      ; falls into the next entry
; Fill BC bytes at HL with A (kept in E).
func_0452:
    ld e, a
.fill:
    ld a, e
    ld [hl+], a
    dec bc
    ld a, b
    or c
    jr nz, .fill
    ret
    .assert $ <= $045B, "word fill overruns the copies"

    .org $045B
; Copy B bytes from DE to HL.
func_045b:
    ld a, [de]
    inc de
    ld [hl+], a
    dec b
    jr nz, func_045b
    ret
    .assert $ <= $0462

    .org $0462
; Copy B bytes from HL to DE.
func_0462:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, func_0462
    ret
    .assert $ <= $0469

    .org $0469
; Copy BC bytes from DE to HL.
func_0469:
    ld a, [de]
    inc de
    ld [hl+], a
    dec bc
    ld a, b
    or c
    jr nz, func_0469
    ret
    .assert $ <= $0472

    .org $0472
; Copy BC bytes from HL to DE.
func_0472:
    ld a, [hl+]
    ld [de], a
    inc de
    dec bc
    ld a, b
    or c
    jr nz, func_0472
    ret
    .assert $ <= $047B, "word copy overruns the shadow OAM clear"

; ---------------------------------------------------------------------------
; The same services on fixed game RAM
; ---------------------------------------------------------------------------

    .org $174C
; Take amount A of the BCD amount table (00:175A caps the index) from the
; second counter at C6A7 ...
func_174c:
    ld hl, second_bcd_amount
    jr func_1751.take
    .org $1751
; ... or from the money at C6A5.
func_1751:
    ld hl, money_bcd
.take:
    call func_175a          ; BC = the amount, HL kept
    jp func_018f
    .assert $ <= $175A, "amount subtraction overruns the amount table lookup"

    .org $3076
; Clear the room load records CD80-CDFF.
func_3076:
    ld hl, room_load_records
    ld b, $80
    jp func_044b

    .org $30C7
; The game flags: a bit set at C6CA.
func_30c7:
    ld hl, global_flags
    jp func_0205
    .org $30CD
func_30cd:
    ld hl, global_flags
    jp func_020e
    .org $30D3
func_30d3:
    ld hl, global_flags
    jp func_0218
    .assert $ <= $30D9, "game flags overrun the room-object service"

    .org $3519
; Clear every object record: all of D000-DFFF in WRAM bank 1.
func_3519:
    xor a
    ldh [$70], a            ; SVBK 0 maps bank 1
    ld hl, object_records
    ld bc, $1000
    jp func_0451

    .org $353C
; Clear the controlled character's record.
func_353c:
    ld hl, first_character_record
    ld b, object_record_size
    jp func_044b

    .org $3544
; Clear the two fixed scripted-object records.
func_3544:
    ld hl, fixed_scripted_record_1
    ld b, object_record_size
    call func_044b
    ld hl, fixed_scripted_record_2
    ld b, object_record_size
    jp func_044b

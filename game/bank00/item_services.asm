; Items, money and counters of the saved game: the entries of the item
; services of bank 0x3F (each maps bank 0x3F around one service and gives
; the caller back its bank), money compared with the fixed BCD amounts,
; one-byte BCD counters counted down with a status-bar refresh, and the
; random parameter of item 0x2D.
    .include "shared_names.inc"
    .bank 0

; The 7-byte record of item A into 0xCEC0-0xCEC6: HL = 0xCEC0.
    .org $16A5
func_16a5:
    ld l, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_46fe
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $16BA

; A random drop of class A (0: the current record's sub_id): A = C = the
; item, Z exactly for 0xFF (none).
func_16ba:
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_4757
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    cp $FF
    ret
    .assert $ == $16D2

; Item A if available (remapped on the last map position 1): A = C = it,
; Z exactly for 0xFF (not available).
func_16d2:
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    call func_3f_4795
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    cp $FF
    ret
    .assert $ == $16EB

; Give item A with parameter C: A = B = the result (0 when its sound was
; queued), flags of OR A. HL, DE kept.
func_16eb:
    ld b, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_44c8
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, b
    or a
    ret
    .assert $ == $1702

; Remove item A.
func_1702:
    ld b, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_44a1
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1717

; Carry when item A is owned, then (below 0x60) A = its value; Z. Item 0
; is never asked for. BC, DE, HL kept.
func_1717:
    push hl
    ld l, a
    and a
    jr z, .done
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_446d       ; H = 1 when owned
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, l
    srl h
.done:
    pop hl
    ret
    .assert $ == $1734

; second_bcd_amount against amount A: A = 1 (NZ) when lower, else 0 (Z).
; BC = the amount, HL = the value.
func_1734:
    ld hl, second_bcd_amount
    jr func_1739.compare
    .assert $ == $1739
; money_bcd against amount A.
func_1739:
    ld hl, money_bcd
.compare:
    call func_175a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_01d6          ; 0 equal, 0xFF lower, 1 higher
    rlca
    and $01
    ret
    .assert $ <= $174C

; BC = amount min(A, 0x14), A = C. HL, DE kept.
    .org $175A
func_175a:
    cp $15
    jr c, .index
    ld a, $14
.index:
    push hl
    ld hl, bcd_amount_table
    rst $18
    ld a, [hl+]
    ld b, [hl]
    ld c, a
    pop hl
    ret
    .assert $ == $176A

; Two-byte BCD amounts; not in ascending order.
bcd_amount_table:
    .dw $0000, $0001, $0002, $0005, $0010, $0020, $0040, $0030, $0060, $0070
    .dw $0025, $0050, $0100, $0200, $0400, $0150, $0300, $0500, $0900, $0080
    .dw $0999
    .assert $ == $1794

; Count down item_20_24_counts selector A (AND 7).
func_1794:
    and $07
    ld hl, item_20_24_counts
    rst $10
    jr func_17a1.count
    .assert $ == $179C
; Count down item_0d_count.
func_179c:
    ld hl, item_0d_count
    jr func_17a1.count
    .assert $ == $17A1
; Count down item_03_count: at 0 nothing (A = 0, Z); else the status bar is
; asked to refresh, the count goes down by 1 in BCD and Z is clear.
func_17a1:
    ld hl, item_03_count
.count:
    ld a, [hl]
    and a
    ret z
    call func_17b1
    sub $01
    daa
    ld [hl], a
    xor a
    inc a
    ret
    .assert $ == $17B1

; Ask for a status-bar counter refresh. Registers and flags kept.
func_17b1:
    push hl
    ld hl, hud_refresh_flags
    set 1, [hl]
    pop hl
    ret
    .assert $ == $17B9

; A random parameter for item 0x2D from list C (0-4; list 4 has two
; entries) of bank 0x3F: C = it, A = 0x2D, B = 0. DE kept.
func_17b9:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld b, $07
    ld a, c
    cp $04
    jr nz, .list
    ld b, $01
.list:
    ld hl, $47B1            ; item_parameter_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_041a
    and b
    rst $10
    ld c, [hl]
    ld b, $00
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, $2D
    ret
    .assert $ <= $17E5

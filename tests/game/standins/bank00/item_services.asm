; Stand-ins for the item and money services. Which items are owned is a
; setting of the stand-in: byte (item AND 7) of func_1717.owned, 0 for not
; owned, else the item's value, 0x80 standing for an owned item whose value
; is 0. Giving an item changes nothing.
    .bank 0

    .org $16EB
; Give item A with parameter C: A = the item, flags of OR A; B changed.
func_16eb:
    ld b, a
    or a
    ret
    .assert $ <= $1702

    .org $1717
; Query item A: 0 gives Z and no carry; an owned item carry and A = its value.
; BC, DE and HL kept.
func_1717:
    and a
    ret z
    push hl
    and 7
    ld hl, .owned
    add a, l
    ld l, a
    ld a, [hl]
    pop hl
    and a
    ret z
    and $7F
    scf
    ret
.owned:
    .db 0, 0, 0, 0, 0, 0, 0, 0
    .assert high(func_1717.owned) == high(func_1717.owned + 7)
    .assert $ <= $1734

    .org $175A
; BC = amount min(A, 0x14) of the table below; HL kept.
func_175a:
    cp $15
    jr c, .index
    ld a, $14
.index:
    push hl
    ld hl, body_176a
    rst $18
    ld c, [hl]
    inc hl
    ld b, [hl]
    pop hl
    ret
    .assert $ <= $176A

    .org $176A
; Two-byte BCD amounts.
body_176a:
    .dw $0000, $0001, $0002, $0005, $0010, $0020, $0040, $0030, $0060, $0070
    .dw $0025, $0050, $0100, $0200, $0400, $0150, $0300, $0500, $0900, $0080, $0999

; Stand-ins for the item services of bank 0x3F: no item is given or taken.
; Results are settings: func_3f_446d.owned (H, eight bytes by the item's
; low three bits) and .value (L),
; func_3f_44c8.result (B), func_3f_4757.item and func_3f_4795.item (C, 0
; to keep the id).
    .bank $3F

    .org $446D
; Query item L.
func_3f_446d:
    push de
    ld a, l
    and 7
    ld e, a
    ld d, 0
    ld hl, .owned
    add hl, de
    ld h, [hl]
    ld a, [.value]
    ld l, a
    pop de
    ret
.owned:
    .db 0, 0, 0, 0, 0, 0, 0, 0
.value:
    .db 0

    .org $44A1
; Remove item B.
func_3f_44a1:
    ret

    .org $44C8
; Give item B with parameter C.
func_3f_44c8:
    ld a, [.result]
    ld b, a
    ret
.result:
    .db 0

    .org $4675
; Closes the 0xFF holes of saved_value_list (each entry keeps its order),
; then counts as func_3f_469d.
func_3f_4675:
    ld hl, $C5C0            ; where the next entry goes
    ld d, h
    ld e, l
.entry:
    ld a, [de]
    ld b, a
    inc a
    jr z, .hole
    ld a, $FF
    ld [de], a
    ld [hl], b
    inc l
.hole:
    inc e
    jr nz, .entry
    jp func_3f_469d
    .assert $ <= $468D

    .org $469D
; Counts the entries of saved_value_list that are not 0xFF: B = the count,
; item_2d_value = it as two BCD digits. DE kept.
func_3f_469d:
    ld hl, $C5C0
    ld bc, $4000            ; B entries to go, C the count
.entry:
    ld a, [hl+]
    inc a
    jr z, .next
    inc c
.next:
    dec b
    jr nz, .entry
    ld b, c
    xor a
    inc c
.bcd:
    dec c
    jr z, .done
    add 1
    daa
    jr .bcd
.done:
    ld [$C6C7], a
    ret
    .assert $ <= $46BC

    .org $46FE
; Item L's record: HL = 0xCEC0.
func_3f_46fe:
    ld hl, $CEC0
    ret

    .org $4757
; A random drop: C = the item.
func_3f_4757:
    ld a, [.item]
    ld c, a
    ret
.item:
    .db 0

    .org $4795
; Item C if available, else 0xFF.
func_3f_4795:
    ld a, [.item]
    and a
    ret z
    ld c, a
    ret
.item:
    .db 0

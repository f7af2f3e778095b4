; Stand-ins for taking a free scripted or secondary object record, and for
; freeing a secondary one.
    .bank 0

; The first class-0x40 record with enabled = 0 from page D2 on gets
; enabled = 1: Z, A = 0 and HL = its id byte. NZ and A = 0xE0 when every
; one is in use. BC, DE kept.
    .org $3AC6
func_3ac6:
    ld hl, $D240
.record:
    ld a, [hl]
    and a
    jr z, .free
    inc h
    bit 5, h                ; past page DF
    jr z, .record
    ld a, h
    ret
.free:
    ld [hl], 1
    inc hl
    ret
    .assert $ <= $3AD9

; The same for the class-0xC0 records from page D0 on.
    .org $3EA7
func_3ea7:
    ld hl, $D0C0
.record:
    ld a, [hl]
    and a
    jr z, .free
    inc h
    bit 5, h
    jr z, .record
    ret
.free:
    ld [hl], 1
    inc hl
    ret
    .assert $ <= $3EBA

; The secondary record of page D zeroed, all 64 bytes.
    .org $3EBA
func_3eba:
    ld h, d
    ld l, $C0
    xor a
    ld b, 64
.clear:
    ld [hl+], a
    dec b
    jr nz, .clear
    ret
    .assert $ <= $3ED0

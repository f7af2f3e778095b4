; Scripted and secondary object records: taken by the first with enabled = 0
; from the lowest page up (D040 and D140 are never handed out), freed by 64
; zero bytes. No free list: a freed record is the next one taken.
    .include "shared_names.inc"
    .bank 0

; A scripted record of pages D2-DF: Z, A = 0, HL = its id byte, enabled = 1;
; NZ, A = 0xE0, HL = 0xE040 when all are in use. BC, DE kept.
    .org $3AC6
func_3ac6:
    ld hl, fixed_scripted_record_2 + $100
.record:
    ld a, [hl]
    and a
    jr z, .free
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    and a
    ret
.free:
    ld [hl], 1
    inc hl
    ret
    .assert $ <= $3AD9

; A secondary record of pages D0-DF, the same way; HL = 0xE0C0 when none.
    .org $3EA7
func_3ea7:
    ld hl, object_records + secondary_object
.record:
    ld a, [hl]
    and a
    jr z, .free
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    and a
    ret
.free:
    ld [hl], 1
    inc hl
    ret
    .assert $ == $3EBA

; The secondary record of page D freed. A = 0, B = 0, Z, HL = the next page;
; C, D, E kept.
func_3eba:
    ld h, d
    ld l, secondary_object
    xor a
    ld b, object_record_size / 4
.pass:
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    dec b
    jr nz, .pass
    ret
    .assert $ <= $3ED0, "runs into the home bank's free room"

; Whole object classes emptied: every record of the class, page by page,
; 64 zero bytes each. A = D = 0xE0, B = 0, E = the class offset, Z and no
; carry; C kept.
    .include "shared_names.inc"
    .bank 0

; The player-side records (class 0x00 of pages D6-DF); the characters and
; item-use records of D000-D500 stay.
    .org $3566
func_3566:
    ld de, $D600
.record:
    ld h, d
    ld l, e
    ld b, object_record_size
    call func_044b
    inc d
    ld a, d
    cp high(object_records_end)
    jr c, .record
    ret
    .assert $ <= $3578

; Every hittable record (class 0x80).
    .org $3578
func_3578:
    ld de, $D080
.record:
    ld h, d
    ld l, e
    ld b, object_record_size
    call func_044b
    inc d
    ld a, d
    cp high(object_records_end)
    jr c, .record
    ret
    .assert $ <= $358A

; Every secondary record (class 0xC0).
    .org $358A
func_358a:
    ld de, $D0C0
.record:
    ld h, d
    ld l, e
    ld b, object_record_size
    call func_044b
    inc d
    ld a, d
    cp high(object_records_end)
    jr c, .record
    ret
    .assert $ <= $359C

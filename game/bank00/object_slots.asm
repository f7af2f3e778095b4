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
    inc [hl]
    jp record_taken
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
    inc [hl]
    jp record_taken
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
    .assert $ <= $3EC8, "runs into the pick-up's candidate test"

; A block just taken holds a record that has registered nowhere yet: a pair
; of either list naming it was left by a record gone without freeing it
; (its own end, a class wiped), and is freed before anything acts on it.
; The allocators' returns: HL = the id byte, A = 0 and Z, with the flags of
; their own test (H set) or of the hittable one's XOR.
    .org $0E2F
record_taken:
    call hittable_record_taken
    and a
    ret
hittable_record_taken:
    call lists_drop_block
    inc l
    xor a
    ret
    .assert $ <= $0E3B, "runs into the entry writer"

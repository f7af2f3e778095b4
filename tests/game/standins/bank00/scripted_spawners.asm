; Stand-ins for the spawners of bank 0x0A and 0x10 objects: a scripted
; object of id 0x9F gets its counter, but not its place or its sound (HL =
; the record + 0x10; HL = 0xE040 when none is free); the ring of secondary
; objects is not made, its sound is queued. BC and DE kept.
    .include "shared_names.inc"
    .bank 0

    .org $2727
; Counter A.
func_2727:
    ldh [hram_temp + 1], a
    call $3AC6
    ret nz
    ld [hl], $9F
    ld a, l
    add a, obj_counter - obj_id
    ld l, a
    ldh a, [hram_temp + 1]
    ld [hl], a
    ld a, l
    add a, $10 - obj_counter
    ld l, a
    ret
    .assert $ <= $273F

    .org $2934
; Eight objects of id 0x53 around (B, C), counter A.
func_2934:
    ld a, $5C
    jp $0C74
    .assert $ <= $2949

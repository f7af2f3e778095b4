; Stand-ins for making scripted objects: the record is taken and named, but
; left where it lies (not placed at the maker's y + B, x + C and z); the
; effect record id 0x9F of 0A:4315 is not made at all.
    .include "shared_names.inc"
    .bank $0A

    .org $432D
; The first free scripted_object (func_3ac6) gets id 0xA0, sub_id =
; 0xFF8D and param = 0xFF8B; NZ and nothing made when none is free.
func_0a_432d:
    call $3AC6
    ret nz
    ld [hl], $A0
    inc l
    ldh a, [hram_temp + 3]
    ld [hl+], a
    ldh a, [hram_temp + 1]
    ld [hl], a
    ret
    .assert $ <= $433C

    .org $4315
; A scripted record id 0x9F at the current record + (B, C) with counter A:
; none is made here.
func_0a_4315:
    ret

; Scripted records of the family id 0x60 (their behaviour in bank 0x09 by
; sub_id), and the wrappers that reach one routine of a fixed bank from any
; bank: a hovering motion of bank 0x08, an effect record of bank 0x0A and
; the two group spawners of bank 0x10. A wrapper gives the caller back its
; bank and its flags.
    .include "shared_names.inc"
    .bank 0

; Hover the scripted record of page D (bank 0x08).
    .org $26E7
func_26e7:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $08
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_08_50f6
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $26FB

; As func_2709, the new record at the position of the record 0xD000. DE
; kept.
func_26fb:
    call func_2709
    ret nz
    push de
    ld de, first_character_record + obj_y
    call func_2202
    pop de
    xor a
    ret
    .assert $ == $2709

; A scripted record id 0x60, sub_id 0x2D, param C, local_38 = B OR 0x40:
; Z, A = 0, HL = its local_38. None free: NZ.
func_2709:
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $2D
    inc l
    ld [hl], c
    set 6, b
    ld l, scripted_object + obj_local_38
    ld [hl], b
    xor a
    ret
    .assert $ == $271B

; A scripted record id 0x60, sub_id B, param C: Z, A = 0, HL = its param.
func_271b:
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    xor a
    ret
    .assert $ == $2727

; The effect record id 0x9F of bank 0x0A at the current record + (B, C),
; counter A (kept across the bank change in 0xFF8B).
func_2727:
    ldh [hram_temp + 1], a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0A
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 1]
    call func_0a_4315
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $273F, "the effect wrapper runs into the kernel's wrappers"

; Up to eight secondary records id 0x53 (bank 0x10), counter A, values B
; and C; local_32 = 0.
    .org $291F
func_291f:
    ld l, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $10
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_10_5e5a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2934

; The same with local_32 = 1.
func_2934:
    ld l, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $10
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_10_5e56
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2949

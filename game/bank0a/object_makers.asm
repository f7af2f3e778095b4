; The two makers that other banks call through home-bank wrappers: a timed
; effect (id 0x9F) with a sound, and a silent record of id 0xA0, each next
; to the record of page D.
    .include "shared_names.inc"
    .bank $0A

; A = the effect's lifetime (its counter), B, C = offsets from the record
; of page D. NZ and no sound when no scripted record is free; else H = the
; new record's page (L = 0x50).
    .org $4315
func_0a_4315:
    ldh [hram_temp + 1], a
    call func_3ac6          ; a free scripted record
    ret nz
    ld [hl], $9F
    ld l, scripted_object + obj_counter
    ldh a, [hram_temp + 1]
    ld [hl], a
    call func_2215          ; y + B, x + C, z
    push hl
    ld a, $50
    call func_0c74
    pop hl
    ret
    .assert $ == $432D

; Id 0xA0 with sub_id = hram_temp byte 3 and param = hram_temp byte 1 at
; the record of page D + (B, C); NZ when no record is free.
func_0a_432d:
    call func_3ac6
    ret nz
    ld [hl], $A0
    inc l
    ldh a, [hram_temp + 3]
    ld [hl+], a
    ldh a, [hram_temp + 1]
    ld [hl], a
    .inside $433C
    jp func_2215
    .assert $ == $433D

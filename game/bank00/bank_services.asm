; Trampolines and small services of the home bank's upper block: the area
; variant of group 0's rooms, the progress tests and scene set-ups of other
; banks, a picture of bank 0x14 drawn at a scripted object and the
; destination room of one warp. A trampoline gives back the caller's bank
; (shadow first) with A = its number and F as on entry.
    .include "shared_names.inc"
    .bank 0

; In map group 0, below area 0xF1, area_variant = A and the room is
; reloaded for it. B = A.
    .org $3A9C
func_3a9c:
    ld b, a
    ld a, [map_group]
    and a
    ret nz
    ld a, [current_area]
    cp $F1
    ret nc
    ld a, b
    ld [area_variant], a
    ld a, 2
    ld [area_variant_reload], a
    ret
    .assert $ == $3AB2

; area_variant recomputed from the current area and the game's progress.
func_3ab2:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_7e6e
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3AC6

; The progress test of bank 0x0A: B = its A, C = its flags (bit 7 Z).
    .org $3D3D
func_3d3d:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0A
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0a_7a7b
    push af
    pop bc
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3D53

; The situation number from the game's progress (bank 0x09), then the hint
; text it gives (bank 0x15).
    .org $3E20
func_3e20:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $09
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_09_7d8b
    ld a, $15
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_15_60fc
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3E3E

; A scene of bank 0x0A set up: the controlled character placed, one object
; of id 0x95 (entry 1 of its table) and two of id 0x96.
    .org $3E52
func_3e52:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0A
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0a_69d4
    ld a, 1
    call func_0a_69e7
    call func_0a_6a0a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3E6E

; Picture `param` (0x00-0x0F) of the word table at 14:4000, of the scripted
; object of page H, appended to the shadow OAM at offset B, C. DE kept.
func_3e6e:
    push de
    ld l, scripted_object + obj_param
    ld e, [hl]
    ldh a, [rom_bank_shadow]
    push af
    ld a, $14
    ldh [rom_bank_shadow], a
    .inside $3E7B
    ld [$2222], a
    ld a, e
    ld hl, $4000
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_0d3d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop de
    ret
    .assert $ == $3E8F

; warp_dest_room = the byte at 04:7655. HL = 0x7655.
func_3e8f:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld hl, detached_warp_record + 2
    ld a, [hl]
    ld [warp_dest_room], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3EA7

; A warp record of bank 0x04 between two sub-lists of map group 0 that no
; list names; func_3e8f takes its destination for one scripted room change.
; Given: bytes 1-3 (key 0x57, destination 0x52, group 5 and kind 9); its
; flag byte is the ROM's.
    .bank 4
    .org $7653
detached_warp_record:
    .org $7654
    .db $57, $52, $59

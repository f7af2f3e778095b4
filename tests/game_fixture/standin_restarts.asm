; Stand-ins for the services of the home bank's first page: the restarts
; RST 00, 10 and 18, the far call and the bit masks, for test images that
; hold no start-up listing. Written from what callers are promised.
    .include "shared_names.inc"
    .bank 0

    .org $0000
; Jump table: the words after the RST, entry A.
rst_00:
    add a, a
    pop hl
    add a, l
    ld l, a
    jr nc, .page
    inc h
.page:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp hl

    .org $0010
; HL += A, A = the new L.
rst_10:
    add a, l
    ld l, a
    ret nc
    inc h
    ret

    .org $0018
; HL += 2 x A; A and BC kept.
rst_18:
    push bc
    ld c, a
    ld b, 0
    sla c
    rl b
    add hl, bc
    pop bc
    ret

    .org $008A
; Far call: bank E, routine HL; the caller's bank and flags come back.
func_008a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, e
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_00a0
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .org $00A0
func_00a0:
    jp hl

    .org $00F8
; The single-bit masks.
bit_mask_table:
    .db $01, $02, $04, $08, $10, $20, $40, $80

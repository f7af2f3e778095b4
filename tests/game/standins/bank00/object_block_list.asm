; Stand-in for removing a record from the object block list.
    .include "shared_names.inc"
    .bank 0

; Every [page][class] pair of object_block_list whose page is D and whose
; class AND 0xC0 is E AND 0xC0 becomes 0, 0. DE kept.
    .org $1B07
func_1b07:
    push bc
    ld hl, object_block_list
    ld b, 16
.pair:
    ld a, [hl+]
    cp d
    jr nz, .next
    ld a, [hl]
    xor e
    and $C0
    jr nz, .next
    ld [hl], 0
    dec hl
    ld [hl], 0
    inc hl
.next:
    inc hl
    dec b
    jr nz, .pair
    pop bc
    ret
    .assert $ <= $1B23

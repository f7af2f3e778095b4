; Stand-in for the item pickup's row reader (entered one byte in) over the
; set-up table at 15:5129, which a test fills.
    .include "shared_names.inc"
    .bank $15

    .org $463E
func_15_463e:
    nop
    .assert $ == $463F
.row:
    jp item_row_reader

    .org $5F00
; local_30 = sub_id; pointer rows (byte 0 bit 7) lead to a sub-table
; indexed by param; the data row fills local_31-35 and the new sub_id.
item_row_reader:
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ld l, scripted_object + obj_local_30
    ld [hl], a
    ld hl, $5129
.index:
    ld c, a
    ld b, 0
    sla c
    rl b
    sla c
    rl b
    add hl, bc
    bit 7, [hl]
    jr z, .data
    inc hl
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_param
    ld a, [de]
    jr .index
.data:
    ld a, [hl+]
    ld b, a
    swap a
    and 7
    ld e, scripted_object + obj_local_31
    ld [de], a
    ld a, b
    and 7
    inc e
    ld [de], a
    ld a, b
    and 8
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_sub_id
    ld [de], a
    ret

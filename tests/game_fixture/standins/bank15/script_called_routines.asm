; Stand-ins for the bank-0x15 routines that scripted objects reach with the
; far call: the item pickup's row reader (entered one byte in) over the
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

    .org $63DD
; The scene starter's cast: six class-$40 records from the 5-byte records
; (id, sub_id, param, y, x) at 15:640D, 15:6412 and 15:641C-642F, which a
; test fills; a failed allocation is tried again for each later record.
func_15_63dd:
    ld bc, $640D
    call .make
    ld bc, $6412
    call .make
    ld bc, $641C
    ld e, 4
.next:
    call .make
    dec e
    jr nz, .next
    ret
    .assert $ <= $63F5

    .org $7F00
.make:
    call $3AC6              ; func_3ac6
    ret nz
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [bc]
    inc bc
    ld [hl], a
    ret

    .org $5E20
; A random value of the list at 15:5E4A whose bit in exchange_flags is
; clear: here the setting .result (0x80: every bit set). No random number
; is drawn.
func_15_5e20:
    ld a, [.result]
    ld b, a
    ret
.result:
    .db $80

    .org $6430
; The timer's seconds and minutes as the two text numbers, high bytes 0.
func_15_6430:
    ld hl, event_timer_bcd + 1
    ld a, [hl+]
    ld [text_number_2], a
    ld a, [hl]
    ld [text_number], a
    xor a
    ld [text_number_2 + 1], a
    ld [text_number + 1], a
    ret
    .assert $ <= $6443

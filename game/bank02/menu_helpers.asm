; Small services of the bank-0x02 subscreens: the cursor step of the d-pad
; with auto-repeat, the number of usable equip slots and the rectangle fill
; of the WRAM-4 page image.
    .include "shared_names.inc"
    .bank 2

    .org $582F
; HL = a step table (Right, Left, Up, Down). A direction given (pressed, or
; repeating after 40 frames and then every 4): carry, A = its entry, Z when
; that is 0, HL at it; the first in table order wins. None: no carry, A = 0.
func_02_582f:
    call func_0294
    and $F0
    ret z
    swap a
    dec hl
.bit:
    inc hl
    rra
    jr nc, .bit
    jp menu_step_entry
    .assert $ == $583F

    .org $5CA8
; A = the usable equip slots for item_2c_level, Z when none. HL kept.
func_02_5ca8:
    push hl
    ld hl, equip_slot_count_table
    call equip_level
    rst $10
    ld a, [hl]
    pop hl
    or a
    ret
equip_slot_count_table:
    .db 0, 1, 3, 5
    .assert $ == $5CB8

; The rectangle in the blank tile 0xE7, attribute 1.
func_02_5cb8:
    ld de, $E701
    .assert $ == $5CBB
; HL = its top left in the page image, B rows, C columns, D the tile, E the
; attribute (0x400 above the tile). Leaves B = 0, HL rows x 0x20 further.
func_02_5cbb:
    push bc
.column:
    ld [hl], d
    set 2, h
    ld [hl], e
    res 2, h
    inc hl
    dec c
    jr nz, .column
    pop bc
    ld a, $20
    sub c
    rst $10                 ; the next row's first
    dec b
    jr nz, func_02_5cbb
    ret
    .assert $ == $5CCF

; The tail of the cursor step (free room): carry kept from the bit found.
    .org $7F10
menu_step_entry:
    ld a, [hl]
    inc a
    dec a
    ret

; The tail of the slot count (free room): item_2c_level comes from the save,
; and the table and every reader of the count end at level 3.
equip_level:
    ld a, [item_2c_level]
    cp 4
    ret c
    ld a, 3
    ret
    .assert $ <= $7F20

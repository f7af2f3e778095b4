; Id 0x1D: an invisible watcher over an 8 x 8 block of cells. A cell of
; tile 0x3C or 0x3D that the character stands on is marked in the block's
; bit map (saved with the room flags), gives item 0x28 with a random
; amount and becomes tile 0xA0. A cell in a row outside the block gives
; the item and turns all the same; only its mark is left out, as its row's
; byte would lie past the bit map.
    .include "shared_names.inc"
    .bank $08

    .org $45A0
func_08_45a0:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_45a8, func_08_45c7
    .assert $ == $45A8

; local_30 = the block's top-left cell, local_31-local_32 its bit map.
func_08_45a8:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld c, a
    add a, a
    add a, c
    ld hl, collection_field_table
    rst $10
    ld e, scripted_object + obj_local_30
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ <= $45C1

    .org $45C1
collection_field_table:
    .db $23, low(changed_cell_grids), high(changed_cell_grids)
    .db $34, low(changed_cell_grids + 8), high(changed_cell_grids + 8)
    .assert $ == $45C7

; A full tile-change ring leaves the tile: the item is given again in the
; next frame the character stands there.
func_08_45c7:
    ld a, [player_tile]
    cp $3C
    jr z, .collect
    cp $3D
    ret nz
.collect:
    ld a, [player_tile_position]
    ld h, d
    ld l, scripted_object + obj_local_30
    sub [hl]
    ld b, a
    and $0F
    ld c, a                 ; column
    inc l
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, b
    swap a
    and $0F
    rst $10                 ; the row's byte
    push hl
    ld hl, $00F8            ; the bit masks
    ld a, c
    rst $10
    ld a, [hl]
    pop hl
    bit 7, b                ; a row past the block's eight
    call collection_mark
    and $0F
    ld hl, collection_amount_table
    rst $10
    ld c, [hl]
    ld a, $26
    call func_236b
    jr z, .more
    ld a, $24
    call func_236b
    jr nz, .give
.more:
    inc c
.give:
    ld a, $28
    call func_16eb
    ld a, [player_tile_position]
    ld c, a
    ld a, $A0
    jp func_3a52
    .assert $ <= $4617

    .org $4617
collection_amount_table:
    .db 1, 4, 4, 3, 3, 3, 3, 1, 1, 5, 1, 1, 1, 1, 1, 1
    .assert $ == $4627

; The row's mark and the random draw, in the bank's free room. A row past
; the block's eight would mark a byte past its bit map (the other block's,
; or the room flags after them).
    .org $7FE0
collection_mark:
    jr nz, .past
    or [hl]
    ld [hl], a
.past:
    jp func_041a
    .assert $ == $7FE7

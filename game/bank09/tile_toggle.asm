; Id 0x78, an unseen record that keeps one cell's tile (y) on the pair of
; tiles its row (x) gives, by a bit (sub_id) of the second toggle-flag byte.
    .include "shared_names.inc"
    .bank $09

    .org $4416
func_09_4416:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, tile_toggle_watch
    .assert $ == $441E
; No tile change at creation: the room load drew the cell.
.set_up:
    call func_239b
    ld a, [toggle_flags + 1]
    ld e, scripted_object + obj_param
    ld [de], a
    .assert $ == $4427

; A change in any bit queues the tile again; a full ring loses it.
tile_toggle_watch:
    ld h, d
    ld l, scripted_object + obj_param
    ld a, [toggle_flags + 1]
    cp [hl]
    ret z
    ld [hl], a
    dec l
    and [hl]                ; sub_id
    ld b, a
    ld l, scripted_object + obj_y
    ld c, [hl]
    ld l, scripted_object + obj_x
    ld a, [hl]
    add a, a
    ld hl, tile_toggle_pair_table
    rst $10
    ld a, b
    and a
    jr z, .clear
    inc hl
.clear:
    ld a, [hl]
    jp func_3a52
    .assert $ <= $4448

    .org $4448
; [tile with the bit clear][tile with it set], 24 rows.
tile_toggle_pair_table:
    .db $5D, $59, $5D, $5A, $5D, $5B, $5D, $5C
    .db $5E, $59, $5E, $5A, $5E, $5B, $5E, $5C
    .db $59, $5D, $5A, $5D, $5B, $5D, $5C, $5D
    .db $59, $5E, $5A, $5E, $5B, $5E, $5C, $5E
    .db $59, $5B, $5A, $5C, $5B, $59, $5C, $5A
    .db $59, $5C, $5A, $5B, $5B, $5A, $5C, $59
    .assert $ == $4478

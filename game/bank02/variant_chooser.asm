; The item subscreen's variant chooser (state 2): a box grows over the grid,
; shows the owned variants 0x20-0x24 of items 0x19 and 0x13 with their
; counts, and the one picked goes onto the button with the item. And the
; page change (state 3): the next page slides in from the right.
    .include "shared_names.inc"
    .bank 2

    .org $5704
; State 2.
func_02_5704:
    ld a, [item_subscreen_substate]
    rst $00
    .dw func_02_570e
    .dw func_02_574d
    .dw func_02_5763
    .assert $ == $570E

; The cursor on the stored variant, the box one row high and no columns
; wide. A stored variant that is not owned (a save's byte) puts the cursor
; on the first owned one.
func_02_570e:
    ld hl, item_19_variant
    ld a, [item_assign_id]
    cp $19
    jr z, .stored
    inc hl                  ; item_13_variant
.stored:
    ld b, [hl]
    ld c, $FF
.find:
    inc c
    ld a, c
    call variant_of_position
    cp b
    jr nz, .find
    ld a, c
    ld [variant_cursor], a
    ld a, [variant_count]
    ld hl, popup_widths - 2
    rst $10
    ld a, [hl]
    ld hl, popup_step_timer
    ld [hl], 1
    inc hl
    ld [hl+], a             ; the width to grow to
    xor a
    ld [hl+], a
    inc a
    ld [hl+], a
    ld a, [item_grid_cursor]
    cp 8
    ld a, $0A               ; over grid rows 2-3: the box from row 4
    jr nc, .offset
    ld a, $AA               ; else from row 9
.offset:
    ld [hl], a
    ld hl, item_subscreen_substate
    inc [hl]
    ret
    .assert $ <= $574D

    .org $574D
; A growth step every second frame; the page image after each.
func_02_574d:
    ld hl, popup_step_timer
    dec [hl]
    ret nz
    ld [hl], 2
    call func_02_57a6
    jr c, .copy
    call func_02_59ef
    ld hl, item_subscreen_substate
    inc [hl]
.copy:
    jp func_02_5572
    .assert $ == $5763

; A, B or Start: the variant under the cursor is stored and the item goes
; onto its button. Else the cursor moves and the variant's text shows.
func_02_5763:
    ld a, [joypad_pressed]
    and $0B
    jr z, .move
    ld a, [variant_cursor]
    call func_02_5aa2
    ld c, a
    ld hl, item_19_variant
    ld a, [item_assign_id]
    cp $19
    jr z, .store
    inc hl
.store:
    ld [hl], c
    jp func_02_55d7.assign
.move:
    call func_02_58f6
    ld a, [variant_cursor]
    call func_02_5aa2
    add $20
    call func_16a5
    ld a, [item_assign_id]
    cp $13
    ld a, [loader_scratch + 6]
    jr nz, .text
    add 5                   ; item 0x13's texts follow item 0x19's
.text:
    call func_02_5500
    jp func_02_59ef
    .assert $ <= $57A4

    .org $57A6
; One step: two columns wider (one to the left) up to the width wanted,
; then a row deeper up to 4. Carry when drawn, none when complete.
func_02_57a6:
    ld hl, popup_box + 1
    ld a, [hl-]
    cp [hl]
    inc hl
    jr nc, .taller
    inc [hl]
    inc [hl]
    inc hl
    inc hl
    dec [hl]
    jr .draw
.taller:
    inc hl
    ld a, [hl]
    cp 4
    ret nc
    inc [hl]
    inc hl
.draw:
    ld a, [hl-]             ; the offset from row 4
    ld b, [hl]
    dec hl
    ld c, [hl]
    ld hl, menu_bg_map + $80
    rst $10
    ld de, $0001
    call func_02_5cbb
    scf
    ret
    .assert $ <= $57CF

    .org $57CF
; The box widths for 2, 3, 4 and 5 variants (read from two bytes before).
popup_widths:
    .db 8, 10, 16, 16
    .assert $ == $57D3

; State 3 (run by the interpreter).
item_page_change:
    ld a, [item_subscreen_substate]
    rst $00
    .dw func_02_57dd
    .dw func_02_5801
    .dw func_02_5819
    .assert $ == $57DD

; The next page into the BG map not on display; the window that shows it
; starts at the right edge.
func_02_57dd:
    ld hl, item_subscreen_page
    ld a, [hl]
    inc a
    cp 3
    jr c, .page
    xor a
.page:
    ld [hl], a
    ld hl, item_subscreen_bg_select
    ld a, [hl]
    xor 1
    ld [hl], a
    call func_02_557c
    ld a, $9F
    ld [display_regs_next + 10], a
    ld hl, item_subscreen_substate
    inc [hl]
    ld a, $54
    jp func_0c74
    .assert $ <= $5801

    .org $5801
; 12 pixels a frame: the window in (WX no lower than 7), the old page out.
func_02_5801:
    ld hl, display_regs_next + 10
    ld a, [hl]
    sub 12
    cp 7
    jr nc, .wx
    ld a, 7
.wx:
    ld [hl], a
    dec hl
    dec hl
    ld a, [hl]
    add 12
    ld [hl], a
    cp $98
    jr nc, func_02_5819
    ret
    .assert $ == $5819

; The maps exchange roles and the window leaves the screen.
func_02_5819:
    ld hl, display_regs_next + 10
    ld [hl], $C7
    dec hl
    dec hl
    ld [hl], 0
    dec hl
    dec hl
    ld a, [hl]
    xor $48
    ld [hl], a
    ld a, 1
    jp func_02_55d0
    .assert $ <= $582F

    .org $58F6
; The chooser's cursor: Right and Left, wrapping over the owned variants.
func_02_58f6:
    ld hl, variant_steps
    call func_02_582f
    ret nc
    ret z
    ld hl, variant_count
    ld b, [hl]
    ld hl, variant_cursor
    add a, [hl]
    bit 7, a
    jr z, .upper
    ld a, b
    dec a
    jr .store
.upper:
    cp b
    jr c, .store
    xor a
.store:
    ld [hl], a
    ld a, $84
    jp func_0c74
    .assert $ == $5918

; Right, Left, Up, Down.
variant_steps:
    .db $01, $FF, $00, $00
    .assert $ == $591C

    .org $59EF
; The owned variants' icons with their counts in the box's third row, then
; the cursor.
func_02_59ef:
    ld de, $0000            ; D the variant, E its place among the owned
.variant:
    ld a, d
    ld hl, item_flags + 4
    call func_0205
    jr z, .next
    push de
    ld a, e
    call func_02_5a85
    push bc
    ld a, c
    rrca
    rrca
    rrca                    ; the place's column
    ld hl, menu_bg_map + $C0
    bit 6, b
    jr z, .row
    ld hl, menu_bg_map + $160
.row:
    rst $10
    push hl
    ld a, d
    ld hl, item_20_24_counts
    rst $10
    ld a, [hl]
    pop hl
    ld b, a
    swap a
    and $0F
    add $10
    ld [hl+], a
    ld a, b
    and $0F
    add $10
    ld [hl], a
    pop bc
    ld a, d
    ld hl, variant_sprite_offsets
    rst $10
    ld a, [hl]
    rst $10
    call func_0d3d
    pop de
    inc e
.next:
    inc d
    ld a, d
    cp 5
    jr c, .variant
    ld a, [variant_cursor]
    call func_02_5a85
    ld hl, variant_cursor_sprite
    jp func_0d3d
    .assert $ <= $5A51

    .org $5A51
variant_cursor_sprite:
    .db 1, $28, $0C, $0E, $03
; Each variant's sprite list lies this far from its own byte.
variant_sprite_offsets:
    .db $05, $09, $0D, $11, $15
    .db 1, $14, $0C, $06, $0A
    .db 1, $14, $0C, $08, $0B
    .db 1, $14, $0C, $0A, $09
    .db 1, $14, $0C, $0C, $09
    .db 1
; The columns of the owned variants by their number (2-5); the words for 0
; and 1 are the last sprite's bytes.
variant_column_lists:
    .db $14, $0C, $0E, $08
    .dw .two, .three, .four, .five
.four:
    .db 3
.two:
    .db 7, 11, 15
.five:
    .db 3
.three:
    .db 6, 9, 12, 15
    .assert $ == $5A85

; A = place k: B = its y offset, C = its x offset (8 x its column).
func_02_5a85:
    ld c, a
    ld a, [variant_count]
    ld hl, variant_column_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, c
    rst $10
    ld a, [hl]
    add a, a
    add a, a
    add a, a
    ld c, a
    ld a, [item_grid_cursor]
    cp 8
    ld b, $20
    ret nc
    ld b, $48
    ret
    .assert $ == $5AA2

; A = n: A = the variant of the n-th owned one (no bound). BC kept.
func_02_5aa2:
    push bc
    ld c, a
    inc c
    ld b, $FF
.bit:
    inc b
    ld a, b
    ld hl, item_flags + 4
    call func_0205
    jr z, .bit
    dec c
    jr nz, .bit
    ld a, b
    pop bc
    ret
    .assert $ == $5AB7

; The search's step (free room): the variant at position C while C is one of
; the owned ones; past them C = 0 and A = B, which ends the search there.
    .org $7FEB
variant_of_position:
    ld hl, variant_count
    cp [hl]
    jp c, func_02_5aa2
    ld c, 0
    ld a, b
    ret
    .assert $ == $7FF6

; The item subscreen (subscreen kind 1): its frame and state dispatch, the
; opening, the page build and the slot texts, and the item grid of page 0
; with its button assignment. The page drawing, pages 1 and 2, the variant
; chooser and the page change lie between these routines and belong to
; other listings.
    .include "shared_names.inc"
    .bank 2

    .org $54D8
; Once per frame while the subscreen is up.
func_02_54d8:
    call func_047b
    ld a, $10               ; the first four sprites stay the status bar's
    ldh [shadow_oam_fill], a
    ld a, 4
    ldh [$70], a
    call func_02_54ef
    call func_02_5d26       ; the picture sprites
    xor a
    ldh [$70], a
    jp func_1a62
    .assert $ == $54EF

func_02_54ef:
    ld a, [item_subscreen_state]
    rst $00
    .dw func_02_5529
    .dw func_02_55b3
    .dw func_02_5704        ; the variant chooser
    .dw item_page_change    ; the page change
    .assert $ == $54FB

; A = cursor slot: the text of the slot.
func_02_54fb:
    ld hl, menu_cell_texts
    rst $10
    ld a, [hl]
    .assert $ == $5500
; A = text code: its box opens unless it is the one shown. Codes from 0x80
; open the pair text, which inserts entries 0x40 + n and 0x80 + n.
func_02_5500:
    ld hl, subscreen_text_shown
    cp [hl]
    ret z
    ld [hl], a
    bit 7, a
    jr nz, .pair
    ld c, a
    ld b, $09
    jp func_1839
.pair:
    and $3F
    add $40
    ld [text_entry_slots + 2], a
    add $40
    ld [text_entry_slots + 3], a
    ld bc, $30C1
    jp func_1839
    .assert $ <= $5529

    .org $5529
; State 0: the opening, in one frame; the LCD comes back on at its end.
func_02_5529:
    ld hl, item_page2_cursor
    ld a, [hl]
    cp 8
    jr nc, .kept            ; kept while in the option column
    ld [hl], 0
.kept:
    xor a
    ld [item_subscreen_page], a
    ld [item_subscreen_bg_select], a
    dec a
    ld [subscreen_text_shown], a
    call func_02_58f0
    jr z, .option
    ld a, 1
.option:
    ld [item_page2_option], a
    call func_1a5e
    ld a, $08
    call func_0602
    ld a, $06
    call func_05b6
    ld a, $0A
    call func_04e7
    ld e, $3F
    ld hl, $469D            ; func_3f_469d: item_2d_value = the list's count
    call func_008a
    call func_02_557c
    ld a, 1
    ld [item_subscreen_state], a
    .inside $556C
    call func_3168
    ld a, 3
    jp func_02ea
    .assert $ == $5572

; The page image to the BG map item_subscreen_bg_select names.
func_02_5572:
    .inside $5573
    ld a, [item_subscreen_bg_select]
    and 1
    add 4
    jp func_05b6
    .assert $ == $557C

; Builds page item_subscreen_page and copies its image.
func_02_557c:
    xor a
    ld hl, menu_cell_texts
    ld b, $20
    call func_044c
    call func_02_5500
    ld hl, func_02_5572
    push hl
    ld a, [item_subscreen_page]
    rst $00
    .dw func_02_5596
    .dw func_02_55a3
    .dw func_02_55ab
    .assert $ == $5596

func_02_5596:
    ld a, $FF               ; the status bar again in full, its icons too
    ld [hud_refresh_flags], a
    ld a, $09
    call func_0602
    jp func_02_5ae3         ; the grid
    .assert $ == $55A3

func_02_55a3:
    ld a, $0A
    call func_0602
    jp func_02_5b2b         ; page 1
    .assert $ == $55AB

func_02_55ab:
    ld a, $0B
    call func_0602
    jp func_02_5bc6         ; page 2
    .assert $ == $55B3

; State 1: Start closes, Select turns the page, else the page's input.
func_02_55b3:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [joypad_pressed]
    bit 3, a
    jp nz, func_02_4f7b
    bit 2, a
    ld a, 3
    jr nz, func_02_55d0
    ld a, [item_subscreen_page]
    rst $00
    .dw func_02_55d7
    .dw func_02_5686        ; page 1
    .dw func_02_56ca        ; page 2
    .assert $ == $55D0

; A = the state; its sub-state starts at 0.
func_02_55d0:
    ld hl, item_subscreen_state
    ld [hl+], a
    ld [hl], 0
    ret
    .assert $ == $55D7

; Page 0: B or A puts the cell's item on that button, else the cursor moves.
func_02_55d7:
    ld a, [joypad_pressed]
    ld c, low(item_list)
    bit 1, a
    jr nz, .choice          ; B first
    inc c
    bit 0, a
    jr nz, .choice
    call func_02_583f
    ld a, [item_grid_cursor]
    ld hl, item_list + 2
    rst $10
    ld a, [hl]
    call func_16a5
    ld a, [loader_scratch + 6]
    call func_02_5500
    jp func_02_591c
.choice:
    ld a, c
    ld [item_assign_slot], a
    ld a, [item_grid_cursor]
    ld hl, item_list + 2
    rst $10
    ld a, [hl]
    ld [item_assign_id], a
    cp $19
    jr z, .variants
    cp $13
    jr nz, .assign
.variants:
    ld a, [item_flags + 4]
    and $1F
    call func_0176
    ld [variant_count], a
    cp 2
    jr c, .assign
    ld a, 2
    jp func_02_55d0
    .assert $ == $5627
; The chosen item onto its button; the variant chooser ends here too.
.assign:
    call func_02_563d
    call func_02_5ae3       ; the grid
    call func_02_591c
    ld a, $56
    call func_0c74
    ld a, 1
    call func_02_55d0
    jp func_02_557c
    .assert $ == $563D

; The button slot item_assign_slot and the cell under the cursor exchange
; their items; 0x0C is on both buttons or on neither.
func_02_563d:
    ld a, [item_assign_slot]
    ld e, a
    ld d, high(item_list)
    ld a, [item_grid_cursor]
    ld hl, item_list + 2
    rst $10
    ld b, $0C
    ld a, [hl]
    cp b
    jr z, func_02_565d.cell_0c
    ld a, [de]
    cp b
    jr nz, func_02_565d
    xor a                   ; both buttons hold it: the other one empties
    ld [item_list], a
    ld [item_list + 1], a
    ld a, b
    ld [de], a
    .assert $ == $565D
; Swaps the bytes at DE and HL. B kept.
func_02_565d:
    ld a, [de]
    ld c, [hl]
    ld [hl], a
    ld a, c
    ld [de], a
    ret
; 0x0C chosen: the button's item takes its cell, the other button's item
; the first empty cell, and both buttons hold 0x0C.
.cell_0c:
    ld a, [de]
    ld [hl], a
    xor a
    ld [de], a
    ld a, [item_list]
    call func_02_567a
    ld a, [item_list + 1]
    call func_02_567a
    ld hl, item_list
    ld a, b
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $567A

; A = item id: into the first empty grid cell; 0 goes nowhere, and with
; all 16 cells full it goes nowhere too (past the grid lie the item flags).
func_02_567a:
    and a
    ret z
    ld hl, item_list + 2
    ld c, 16
    jp grid_empty_cell
    .assert $ <= $5686

    .org $583F
; The grid cursor by the d-pad, wrapping over all 16 cells.
func_02_583f:
    ld hl, item_grid_steps
    call func_02_582f
    ret nc
    ld hl, item_grid_cursor
    add a, [hl]
    and $0F
    ld [hl], a
    ld a, $84
    jp func_0c74
    .assert $ == $5852

; Right, Left, Up, Down.
item_grid_steps:
    .db $01, $FF, $FC, $04
    .assert $ == $5856

    .org $58F0
; A = room_properties AND 0xFC: Z when option 0 of page 2 is there.
func_02_58f0:
    ld a, [room_properties]
    and $FC
    ret
    .assert $ == $58F6

    .org $591C
; The two brackets of the grid cursor: 24 pixels a row, 32 a column.
func_02_591c:
    .inside $591D
    ld a, [item_grid_cursor]
    and $0C
    ld b, a
    add a, a
    add a, b
    add a, a
    ld b, a
    ld a, [item_grid_cursor]
    and 3
    swap a
    add a, a
    ld c, a
    ld hl, item_grid_cursor_sprites
    jp func_0d3d
    .assert $ <= $5937

    .org $5937
item_grid_cursor_sprites:
    .db 2
    .db $28, $18, $0C, $22
    .db $28, $38, $0C, $02
    .assert $ == $5940

; The search of the grid (free room): C cells from HL.
    .org $7FE0
grid_empty_cell:
    inc [hl]
    dec [hl]
    jr z, .empty
    inc hl
    dec c
    jr nz, grid_empty_cell
    ret
.empty:
    ld [hl], a
    ret
    .assert $ <= $7FEB

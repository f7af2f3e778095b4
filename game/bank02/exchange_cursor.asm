; The exchange subscreen's grid: the cursor over the 16 cells with the
; page change at either end or on SELECT, the sliding change of page
; through the split register set, and the arrow and cursor sprites.
    .include "shared_names.inc"
    .bank 2

; SELECT: the next page from cell 0.
    .org $6F9B
func_02_6f9b:
    ld a, $01
    ld [exchange_page_step], a
    ld [exchange_number_shown], a
    xor a
    ld [exchange_cell], a
    ld a, [exchange_page]
    inc a
    .assert $ == $6FAB
; Page A, or page 0 past the last; a single page does not change.
func_02_6fab:
    ld hl, exchange_page_count
    cp [hl]
    jr c, .page
    ld a, [hl]
    dec a
    ret z
    xor a
.page:
    ld [exchange_page], a
    ld a, $02
; exchange_state A from its first step, the text box and the text cache
; cleared.
.state:
    ld [exchange_state], a
    xor a
    ld [exchange_substate], a
    ld [text_box_open], a
    dec a
    ld [exchange_text_shown], a
    ret
    .assert $ <= $6FCA

; The page change: the new page into the other BG map, then slid in
; through the split set's window 8 pixels a frame, from the right going
; forward and from the left going back.
    .org $6FCA
func_02_6fca:
    ld a, [exchange_variant]
    and a
    jr z, .slide
    call func_02_7102
    call func_02_70dd
.slide:
    ld a, [exchange_substate]
    and a
    jr nz, .moving
    ld hl, exchange_bg_select
    ld a, [hl]
    xor $01
    ld [hl], a
    call func_02_6cd9
    ld a, [exchange_page_step]
    rla
    jr c, .from_left
    ld a, $9F
    ld [display_regs_next + 10], a
    jr .started
.from_left:
    ld hl, display_regs_next + 6
    ld a, [hl]
    xor $48                 ; the window and BG maps swapped
    ld [hl+], a
    inc hl
    ld [hl], $98            ; SCX
    inc hl
    inc hl
    ld [hl], $07            ; WX
.started:
    ld hl, exchange_substate
    inc [hl]
    ld a, $54
    jp func_0c74
.moving:
    ld hl, display_regs_next + 10
    ld a, [exchange_page_step]
    rla
    jr c, .moving_back
    ld a, [hl]
    sub $08
    cp $07
    jr nc, .left
    ld a, $07
.left:
    ld [hl-], a
    dec hl
    ld a, [hl]
    add a, $08
    ld [hl], a
    cp $98
    ret c
    dec hl
    dec hl
    ld a, [hl]
    xor $48
    ld [hl], a
    jr .end
.moving_back:
    ld a, [hl]
    add a, $08
    cp $A0
    jr c, .right
    ld a, $9F
.right:
    ld [hl-], a
    dec hl
    ld a, [hl]
    sub $08
    ld [hl], a
    cp $08
    ret nc
.end:
    ld hl, display_regs_next + 8
    ld [hl], $00            ; SCX
    inc hl
    inc hl
    ld [hl], $C7            ; WX
    ld a, $01
    jp func_02_6fab.state
    .assert $ <= $704F

; The cursor by the d-pad: Left and Right in reading order, Up and Down to
; the other row; off either end of the grid to the next or previous page.
; Carry when a direction was taken.
    .org $704F
func_02_704f:
    ld hl, exchange_cursor_steps
    call func_02_582f
    ret nc
    ld b, a
    ld hl, exchange_cell
    add a, [hl]
    ld c, a
    and $0F
    ld [hl], a
    bit 0, b
    jr z, .sound
    bit 4, c
    jr z, .sound
    ld a, b
    ld [exchange_page_step], a
    ld a, [exchange_page]
    add a, b
    cp $FF
    jr nz, .change
    ld a, [exchange_page_count]
    cp $01
    jr z, .sound
    dec a
.change:
    call func_02_6fab
.sound:
    ld a, $84
    call func_0c74
    scf
    ret
    .assert $ <= $7086

    .org $7086
exchange_cursor_steps:
    .db $01, $FF, $F8, $08  ; Right, Left, Up, Down
    .assert $ == $708A

; The page arrows unless there is one page, and the cursor 8 frames of 16.
    .org $70A6
func_02_70a6:
    ld a, [exchange_page_count]
    dec a
    jr z, .cursor
    ld hl, exchange_arrow_sprites
    call func_0d3a
.cursor:
    ld hl, exchange_blink
    inc [hl]
    bit 3, [hl]
    ret nz
    ld a, [exchange_cell]
    ld b, $3E
    bit 3, a
    jr z, .column
    ld b, $56
.column:
    and $07
    swap a
    add a, $20
    ld c, a
    jp exchange_cursor_draw
    .assert $ <= $70CF

    .org $70CF
exchange_cursor_sprite:
    .db 1, $00, $FC, $0E, $02
exchange_arrow_sprites:
    .db 2, $3C, $0C, $08, $04, $3C, $9C, $08, $24
    .assert $ == $70DD

; The rest of func_02_70a6, past the bank's routines.
    .org $75C0
exchange_cursor_draw:
    ld hl, exchange_cursor_sprite
    jp func_0d3d

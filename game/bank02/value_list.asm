; The exchange subscreen (subscreen kind 4): its frame, the opening, the
; page images in the WRAM-4 page image with their copy to a BG map, the
; exchange dialogue of variant 0 over the saved value list, and the slot
; row of variant 1 over the registered things. The grid cursor and the page
; change lie between these routines and belong to another listing.
    .include "shared_names.inc"
    .bank 2

    .org $6C67
; Once per frame while the subscreen is up; variant 0 keeps the status bar
; refreshed under the page.
func_02_6c67:
    call func_047b
    ld a, $10               ; the first four sprites stay the status bar's
    ldh [shadow_oam_fill], a
    ld hl, text_box_flags
    set 0, [hl]
    ld a, 4
    ldh [$70], a
    call func_02_6c82
    ld a, [exchange_variant]
    and a
    ret nz
    jp func_1a62
    .assert $ == $6C82

func_02_6c82:
    ld a, [exchange_state]
    rst $00
    .dw func_02_6c8c
    .dw func_02_6d0e
    .dw func_02_6fca
    .assert $ == $6C8C

; The opening, in one frame with the LCD off: the template, the list's
; holes closed and its pages counted, the first page, then the fade in.
func_02_6c8c:
    call func_1a5e
    xor a
    ld [exchange_bg_select], a
    dec a
    ld [subscreen_text_shown], a
    ld a, $80
    ld [exchange_slot_blink], a
    ld a, [exchange_variant]
    add $3A
    call func_0602
    ld a, $0A
    call func_04e7
    ld e, $3F
    ld hl, $4675            ; func_3f_4675: the holes closed, then counted
    call func_008a
    call func_02_7154
    call func_02_6cd9
    ld hl, exchange_state
    inc [hl]
    call func_3168
    ld a, 5
    ldh [lcd_effect_mode_next], a
    ld a, [exchange_variant]
    add $0F
    jp func_02ea
    .assert $ == $6CCA

; The page image to the BG map exchange_bg_select names, in the variant's
; rows.
func_02_6cca:
    ld a, [exchange_bg_select]
    and 1
    add a
    ld hl, exchange_variant
    add [hl]
    add $12
    .inside $6CD8
    jp func_05b6
    .assert $ == $6CD9

; The current page drawn, then copied.
func_02_6cd9:
    ld hl, func_02_6cca
    push hl
    xor a
    call func_02_5500
    ld a, [exchange_variant]
    rst $00
    .dw func_02_7186
    .dw func_02_6ce9
    .assert $ == $6CE9

; Variant 1: the level icon and its patch of the template at the opening
; only, the slots, then the registered things of the page.
func_02_6ce9:
    ld a, [exchange_state]
    and a
    jr nz, .slots
    call equip_level        ; a save's level above 3 as 3
    inc a
    call func_02_5dc2
    ld de, menu_bg_map + 16 * $20 + 1
    ld a, $FE               ; the level icon
    call func_02_722f
.slots:
    call func_02_71c8
    ld a, 4
    ld [exchange_page_count], a
    ld a, $FE
    ld [exchange_number_shown], a
    jp func_02_719e
    .assert $ == $6D0E

; The running state: nothing while a fade runs.
func_02_6d0e:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [exchange_variant]
    rst $00
    .dw func_02_6d1b
    .dw func_02_6e71
    .assert $ == $6D1B

; Variant 0: the grid's sprites, then the dialogue's step.
func_02_6d1b:
    call func_02_70a6
    ld a, [exchange_substate]
    rst $00
    .dw func_02_6d2e
    .dw func_02_6d6e
    .dw func_02_6db8
    .dw func_02_6dca
    .dw func_02_6dff
    .dw func_02_6e51
    .assert $ == $6D2E

; Browsing: B closes (or, before flag 8, says why not), A on an entry asks
; the question, SELECT turns the page, the d-pad moves the cursor.
func_02_6d2e:
    ld a, [text_box_open]
    and a
    ld a, $04
    call z, func_02_728e
    ld a, [joypad_pressed]
    bit 1, a
    jr nz, .b
    rra
    jr c, .a
    rra
    rra
    jp c, func_02_6f9b
    jp func_02_704f
.a:
    call func_02_716c
    call func_02_6e5f
    bit 7, a
    ret nz                  ; an empty entry
    ld hl, exchange_substate
    inc [hl]
    call func_02_6e5a
    ld a, $05
    jr nz, .ask
    ld a, $11               ; the first exchange, for nothing
.ask:
    jp func_02_728e
.b:
    call func_02_6e5a
    jp nz, func_02_4f7b
    ld a, $12
    jr .ask
    .assert $ <= $6D6E

    .org $6D6E
; The answer: declined, back to browsing; too poor, the ending; else paid
; (after flag 8), counted and revealed.
func_02_6d6e:
    call func_02_72a4
    ld a, [text_choice_result]
    and a
    jr nz, .declined
    call func_02_6e5a
    jr z, .free
    ld a, 5                 ; the price, 20
    call func_1739
    ld a, 5
    jr nz, .poor
    call func_1751
.free:
    ld hl, exchange_count
    call func_0245
    call func_02_6e5f
    res 6, [hl]
    ld a, [hl]
    ld [exchange_timer], a
    add $40
    ld [text_entry_slots + 2], a
    ld bc, $301C
    call func_02_6e44
    ld hl, exchange_substate
    inc [hl]
    call func_02_7186
    jp func_02_6cca
.declined:
    xor a
    ld [exchange_substate], a
    ld [text_box_open], a
    ret
.poor:
    inc a                   ; text 0x3006
    jp func_02_6e36
    .assert $ == $6DB8

; The thing's description.
func_02_6db8:
    call func_02_72a4
    ld hl, exchange_substate
    inc [hl]
    call func_02_6e5f
    add $80
    ld c, a
    ld b, $30
    jp func_02_6e44
    .assert $ == $6DCA

; The entry leaves the list and the thing is registered; one registered
; before is refunded. Before flag 8 the subscreen closes here.
func_02_6dca:
    call func_02_72a4
    call func_02_6e5f
    ld [hl], $FF
    ld c, a
    ld hl, exchange_flags
    call func_0205
    ld a, 7                 ; the refund, 30
    ld b, $07
    jr nz, .known
    ld a, c
    call func_020e
    xor a
    ld b, $17
.known:
    ld [exchange_refund], a
    call func_02_6e5a
    jp z, func_02_4f7b
    ld a, $28
    ld [exchange_timer], a
    ld hl, exchange_substate
    inc [hl]
    ld a, b
    jp func_02_728e
    .assert $ <= $6DFF

    .org $6DFF
; After the text and 40 frames: the refund, the count, the page again;
; the hundredth exchange or an empty list ends the dialogue.
func_02_6dff:
    call func_02_72a4
    call func_02_6e68
    ld a, [exchange_refund]
    ld c, a
    and a
    ld a, $28
    call nz, func_16eb
    ld e, $3F
    ld hl, $469D            ; func_3f_469d: item_2d_value = the list's count
    call func_008a
    call func_02_7186
    call func_02_6cca
    ld a, [exchange_count]
    cp 100
    jr nz, .left
    ld a, 9
    call func_30cd
    ld a, $3C
    jr func_02_6e36
.left:
    ld a, [item_2d_value]
    and a
    jp nz, func_02_6d6e.declined
    ld a, $02
    .assert $ == $6E36
; A = the ending's text of group 0x30; the subscreen closes 60 frames
; after it.
func_02_6e36:
    ld hl, exchange_substate
    ld [hl], 5
    ld hl, exchange_timer
    ld [hl], $3C
    jp func_02_728e
    .assert $ <= $6E44

    .org $6E44
; BC = a text: its box in row 2.
func_02_6e44:
    ld a, 2
    ld [text_box_position], a
    ld a, 9
    ld [text_box_flags], a
    jp func_184b
    .assert $ == $6E51

func_02_6e51:
    call func_02_72a4
    call func_02_6e68
    jp func_02_4f7b
    .assert $ == $6E5A

; Z when game flag 8 is clear.
func_02_6e5a:
    ld a, 8
    jp func_30c7
    .assert $ == $6E5F

; A = the chosen list entry, HL = its address.
func_02_6e5f:
    ld hl, saved_value_list
    ld a, [exchange_entry]
    rst $10
    ld a, [hl]
    ret
    .assert $ == $6E68

; While exchange_timer runs, one down and the caller's step ends.
func_02_6e68:
    ld hl, exchange_timer
    ld a, [hl]
    and a
    ret z
    dec [hl]
    pop hl
    ret
    .assert $ == $6E71

; Variant 1: the slot cursor, the equipped mark and the marks of the slots'
; things on this page, then the step of the part that has the input.
func_02_6e71:
    call func_02_7102
    call func_02_70dd
    call func_02_7120
    ld a, [exchange_substate]
    rst $00
    .dw func_02_6e82
    .dw func_02_6ed9
    .assert $ == $6E82

; The slot row: its number and texts, B leaves, A hands the input to the
; grid, the d-pad moves along the usable slots.
func_02_6e82:
    ld a, [exchange_slot_blink]
    and a
    jr z, .to_grid          ; back from a page change
    ld hl, exchange_text_delay
    ld a, [hl]
    and a
    jr z, .show
    dec [hl]
    jr .input
.show:
    ld hl, equip_slots
    ld a, [exchange_slot]
    rst $10
    ld a, [hl]
    ld [exchange_entry], a
    call func_02_726e
    call func_02_6ef9
.input:
    ld a, [joypad_pressed]
    bit 1, a
    jr nz, .leave
    rra
    jp nc, func_02_708a
.to_grid:
    xor a
    ld [exchange_slot_blink], a
    inc a
    ld [exchange_substate], a
    ld a, $80
    ld [exchange_number_shown], a
    ld a, $FF
    ld [exchange_text_shown], a
    ret
.leave:
    ld a, [equipped_item]
    call func_02_6f87
    jr nc, .kept
    ld a, $FF
    ld [equipped_item], a
.kept:
    xor a
    ld [text_box_open], a
    ld [text_box_flags], a
    jp func_02_4f7b
    .assert $ <= $6ED9

    .org $6ED9
; The grid: A changes the selected slot, B goes back, SELECT turns the page,
; the d-pad moves the cursor and shows the thing under it.
func_02_6ed9:
    ld a, [joypad_pressed]
    rra
    jr c, func_02_6f45
    rra
    jp c, func_02_6f6d
    rra
    jp c, func_02_6f9b
    call func_02_704f
    call func_02_716c
    call func_02_726b
    call func_02_70a6
    call func_02_6e68
    jr func_02_6ef9
    .assert $ <= $6EF9

    .org $6EF9
; The texts of exchange_entry: its name first (then a frame's pause), then
; its description in row 4. The bit test reads past the flags for 0xFF.
func_02_6ef9:
    ld a, [exchange_entry]
    ld c, a
    ld hl, exchange_flags
    call func_0205
    jr z, .name             ; A = 0: not registered
    ld a, c
    or $80
.name:
    ld hl, subscreen_text_shown
    cp [hl]
    jr z, .description
    call func_02_5500
    ld a, 1
    ld [exchange_text_delay], a
    ret
    .assert $ <= $6F17

    .org $6F17
.description:
    inc c
    jr z, .unknown          ; an empty slot
    and a
    jr nz, .entry
.unknown:
    ld a, $C0
.entry:
    ld hl, exchange_text_shown
    cp [hl]
    ret z
    ld [hl], a
    ld c, a
    ld b, $30
    ld a, 4
    ld [text_box_position], a
    ld a, 9
    ld [text_box_flags], a
    jp func_1847
    .assert $ <= $6F45

    .org $6F45
; A in the grid: the thing under the cursor (0xFF when not registered) into
; the selected slot, out of any other; the selected slot's own thing comes
; out.
func_02_6f45:
    ld a, $56
    call func_0c74
    call func_02_716c
    ld c, a
    ld hl, exchange_flags
    call func_0205
    jr nz, .search
    ld c, $FF
.search:
    ld a, [exchange_slot]
    ld b, a
    ld a, c
    call func_02_6f87
    jr c, .put
    ld [hl], $FF
    cp b
    jr z, func_02_6f6d
.put:
    ld hl, equip_slots
    ld a, b
    rst $10
    ld [hl], c
    .assert $ == $6F6D
; Back to the slot row, the text box asked to close.
func_02_6f6d:
    xor a
    ld [exchange_substate], a
    ld a, $80
    ld [exchange_slot_blink], a
    ld a, $FF
    ld [text_box_open], a
    ld [subscreen_text_shown], a
    ld [exchange_text_shown], a
    call func_02_71c8
    .inside $6F85
    jp func_02_6cca
    .assert $ == $6F87

; A in the slots, from slot 4 down: no carry, A = the slot, HL at it; none:
; carry. BC kept.
func_02_6f87:
    ld hl, equip_slots + 4
    ld e, 5
.slot:
    cp [hl]
    jr z, .found
    dec hl
    dec e
    jr nz, .slot
    scf
    ret
.found:
    ld a, e
    dec a
    ret
    .assert $ <= $6F9B

    .org $708A
; The slot cursor by Left and Right, within the usable slots, no wrap.
func_02_708a:
    ld hl, exchange_slot_steps
    call func_02_582f
    ret z
    ld hl, exchange_slot
    add [hl]
    ld b, a
    call func_02_5ca8
    cp b
    ret c
    ret z
    ld [hl], b
    ld a, $84
    jp func_0c74
    .assert $ == $70A2

exchange_slot_steps:
    .db $01, $FF, $00, $00  ; Right, Left, Up, Down
    .assert $ == $70A6

    .org $70DD
; The mark on the slot that holds the equipped thing.
func_02_70dd:
    ld a, [equipped_item]
    inc a
    ret z
    dec a
    call func_02_6f87
    ret c
    call func_02_70f5
    ld hl, exchange_equipped_sprite
    jp func_0d3d
    .assert $ == $70F0

exchange_equipped_sprite:
    .db 1, $10, $00, $EC, $04
    .assert $ == $70F5

; A = a slot: C = its x, B = 0.
func_02_70f5:
    ld hl, exchange_slot_x
    rst $10
    ld c, [hl]
    ld b, 0
    ret
    .assert $ == $70FD

exchange_slot_x:
    .db $38, $50, $68, $80, $98
    .assert $ == $7102

; The slot cursor: blinking 8 frames of 16 while the slot row has the
; input, steady while the grid has it.
func_02_7102:
    ld hl, exchange_slot_blink
    bit 7, [hl]
    jr z, .draw
    inc [hl]
    res 4, [hl]
    bit 3, [hl]
    ret nz
.draw:
    ld a, [exchange_slot]
    call func_02_70f5
    ld hl, exchange_slot_cursor_sprite
    jp func_0d3d
    .assert $ == $711B

exchange_slot_cursor_sprite:
    .db 1, $1E, $FC, $0E, $03
    .assert $ == $7120

; A mark on each thing of this page that a slot holds (an empty slot's
; 0xFF lies on no page).
func_02_7120:
    ld hl, equip_slots + 4
.slot:
    ld a, [exchange_page]
    swap a
    ld b, a
    ld a, [hl]
    sub b
    cp $10
    jr nc, .next
    ld b, $30
    bit 3, a
    jr z, .row
    ld b, $48
.row:
    and 7
    swap a
    ld c, a
    push hl
    ld hl, exchange_slot_mark_sprite
    call func_0d3d
    pop hl
.next:
    dec hl
    ld a, l
    cp low(equip_slots) - 1
    jr nz, .slot
    ret
    .assert $ <= $714F

    .org $714F
exchange_slot_mark_sprite:
    .db 1, $00, $20, $EF, $05
    .assert $ == $7154

; The list counted; its pages unless it is empty.
func_02_7154:
    ld e, $3F
    ld hl, $469D            ; func_3f_469d: B = the count
    call func_008a
    ld a, [item_2d_value]
    and a
    ret z
    ld a, b
    dec a
    swap a
    and $0F
    inc a
    .inside $7169
    ld [exchange_page_count], a
    ret
    .assert $ == $716C

; A = exchange_entry = the page's first entry + the cell.
func_02_716c:
    ld a, [exchange_page]
    swap a
    ld hl, exchange_cell
    add [hl]
    ld [exchange_entry], a
    ret
    .assert $ <= $717A

    .org $717A
; The grid's rows cleared.
func_02_717a:
    ld hl, menu_bg_map + 2 * $20
    ld bc, $0514            ; 5 rows, 20 columns
    ld de, $0007            ; tile 0, attribute 7
    jp func_02_5cbb
    .assert $ == $7186

; Variant 0: the list's entries of the page.
func_02_7186:
    call func_02_717a
    ld a, [exchange_page]
    swap a
    ld hl, saved_value_list
    rst $10
    ld b, 16
.cell:
    ld c, [hl]
    call func_02_71f4
    inc hl
    dec b
    jr nz, .cell
    jr func_02_719e.number
    .assert $ == $719E

; Variant 1: the registered things of the page.
func_02_719e:
    call func_02_717a
    ld a, [exchange_page]
    swap a
    ld c, a
    ld b, 16
.cell:
    ld a, c
    ld hl, exchange_flags
    call func_0205
    call nz, func_02_71f4
    inc c
    dec b
    jr nz, .cell
; The page number over the page count in row 8.
.number:
    ld a, [exchange_page]
    add $11
    ld [menu_bg_map + 8 * $20 + 15], a
    ld a, [exchange_page_count]
    add $10
    ld [menu_bg_map + 8 * $20 + 17], a
    ret
    .assert $ == $71C8

; The five slots: each thing, or an empty 2x2.
func_02_71c8:
    ld hl, equip_slots
    ld b, 17
.slot:
    ld a, [hl]
    ld c, a
    inc a
    jr z, .empty
    call func_02_71f4
    jr .next
.empty:
    push hl
    push bc
    ld hl, exchange_cell_positions - 2
    ld a, b
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld bc, $0202
    ld de, $0007
    call func_02_5cbb
    pop bc
    pop hl
.next:
    inc hl
    inc b
    ld a, b
    cp 22
    jr nz, .slot
    ret
    .assert $ == $71F4

; B = a position 1-21, C = a thing: its picture there. BC, HL kept.
func_02_71f4:
    push bc
    push hl
    ld hl, exchange_cell_positions - 2
    ld a, b
    rst $18
    ld e, [hl]
    inc hl
    ld d, [hl]
    ld a, c
    call func_02_722f
    pop hl
    pop bc
    ret
    .assert $ == $7205

; The top left of position n at entry n - 1: cells 15 down to 0, then the
; five slots of row 16.
exchange_cell_positions:
    .dw $D0B0, $D0AE, $D0AC, $D0AA, $D0A8, $D0A6, $D0A4, $D0A2
    .dw $D050, $D04E, $D04C, $D04A, $D048, $D046, $D044, $D042
    .dw $D205, $D208, $D20B, $D20E, $D211
    .assert $ == $722F

    .org $726B
; The number of the thing under the cursor (cell in A), or of the selected
; slot's content (726E with it), when it changed; 0xE8 0xE8 for none.
func_02_726b:
    ld a, [exchange_cell]
func_02_726e:
    ld hl, exchange_number_shown
    cp [hl]
    ret z
    ld [hl], a
    ld a, [exchange_entry]
    inc a
    call nz, func_0259      ; C = tens, A = ones, NZ
    jr nz, .tiles
    ld a, $D8
    ld c, a
.tiles:
    ld hl, menu_bg_map + 8 * $20 + 5
    add $10
    ld [hl-], a
    ld a, c
    add $10
    ld [hl], a
    jp func_02_6cca
    .assert $ <= $728E

    .org $728E
; A = a text of group 0x30: its box in row 2 unless it is the one shown.
func_02_728e:
    ld hl, exchange_text_shown
    cp [hl]
    ret z
    ld [hl], a
    ld c, a
    ld b, $30
    ld a, 2
    ld [text_box_position], a
    ld a, 9
    ld [text_box_flags], a
    jp func_1847
    .assert $ == $72A4

; While a text box is open (0x80: answered, counts as closed) the caller's
; step ends.
func_02_72a4:
    ld a, [text_box_open]
    and $7F
    ret z
    pop hl
    ret
    .assert $ == $72AC

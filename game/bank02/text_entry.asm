; The character-grid text entry: the name and code modes' set-up, the
; input step of every frame with its buttons, the button row's cell
; tables, and the completion of a typed name.
    .include "shared_names.inc"
    .bank 2

; The code screen's map and attributes, and its copy to the screen map.
    .org $45DC
func_02_45dc:
    ld a, $AC
    call func_0602
.copy:
    ld a, $08
    jp func_05b6
    .assert $ == $45E6

; The name's empty bytes become spaces, the sixth byte 0, then trailing
; spaces 0: Z when nothing but spaces was typed.
func_02_45e6:
    ld hl, file_name_table
    ld bc, $0520
.spaces:
    ld a, [hl]
    and a
    jr nz, .kept
    ld [hl], c
.kept:
    inc hl
    dec b
    jr nz, .spaces
    ld [hl], b
    dec hl
    ld a, c
.trailing:
    cp [hl]
    ret nz
    ld [hl], b
    dec hl
    bit 5, l                ; past D7A0
    jr nz, .trailing
    ret
    .assert $ == $4601

; Name mode A: the player's name (0) or the second name (1) to edit.
func_02_4601:
    ld [entry_mode], a
    ld hl, player_name
    and a
    jr z, .copy
    ld l, low(second_name)
.copy:
    ld de, file_name_table
    ld b, $06
    call func_0462
    ld a, $04
    ld [entry_limit], a
    jr text_entry_setup
    .assert $ <= $461C

; A code mode by the request: bit 7 five symbols, always blank; 2 fifteen;
; else twenty.
    .org $461C
func_02_461c:
    ld a, [input_screen_request]
    bit 7, a
    jr z, .longer
    ld a, $FF
    ld [code_entry_kept_limit], a
    ld bc, $8004
    jr .mode
.longer:
    cp $02
    ld bc, $810E
    jr z, .mode
    ld bc, $8213
.mode:
    ld a, b
    ld [entry_mode], a
    ld a, c
    ld [entry_limit], a
    .assert $ == $463F
; Cursors and position cleared, the glyphs, the screen with the LCD off
; (a code typed before kept when it had the same length), the text field;
; the LCD on and the next step.
text_entry_setup:
    ld hl, screen_vars + 4
    ld b, $0A
    call func_044b
    call func_02_4965
    call func_02c1
    ld a, $0B
    call func_05b6
    ld a, $05
    call func_04e7
    ld a, [entry_mode]
    bit 7, a
    jr nz, .code
    ld a, $A5
    call func_0602
    ld a, [entry_mode]
    and a
    jr nz, .name_map
    ldh a, [save_slot]
    add a, $20
    ld [menu_bg_map + $49], a
.name_map:
    call func_02_45dc.copy
    jr .field
.code:
    ld a, [entry_limit]
    ld hl, code_entry_kept_limit
    cp [hl]
    ld [hl], a
    jr z, .kept
    ld hl, code_entry_buffer
    ld b, $20
    ld a, b
    call func_044c
.kept:
    ld a, $AA
    call func_0602
    call func_02_45dc
.field:
    call func_02_49e2
    jp func_02_4125
    .assert $ == $4696

; One frame of input: the highest new button acts, with its sound.
func_02_4696:
    ld a, $01
    ld [input_screen_result], a
    call func_0294
    and a
    ret z
    call func_01ea
    push af
    ld hl, entry_sounds
    rst $10
    ld a, [hl]
    call func_0c74
    pop af
    rst $00
    .assert $ == $46AE
entry_buttons:
    .dw func_02_46c6        ; A
    .dw func_02_4724        ; B
    .dw func_02_4735        ; SELECT
    .dw func_02_47a5        ; START
    .dw func_02_4750        ; Right
    .dw func_02_4754        ; Left
    .dw func_02_4786        ; Up
    .dw func_02_478a        ; Down
entry_sounds:
    .db $56, $50, $56, $56, $84, $84, $84, $84
    .assert $ == $46C6

; A: the character of the grid cell into the text, then one position on;
; on the button row the selected button acts.
func_02_46c6:
    ld a, [menu_cursor]
    cp $50
    jp nc, text_entry_button
    call func_02_47bb
    sub b
    add a, low(menu_bg_map + $A3)
    ld h, high(menu_bg_map) / 4
    ld l, b
    add hl, hl
    add hl, hl              ; the cell row's map line, two tile rows a row
    rst $10
    ld a, [hl]
    cp $02
    ld e, $20
    jr z, .enter
    rrca
    and $3F
    ld c, a
    ld a, [entry_mode]
    add a, a
    ld a, c
    jr c, .symbol
    add a, $40
    ld e, a
    jr .enter
.symbol:
    ld hl, code_alphabet
    rst $10
    ld e, [hl]
.enter:
    call func_02_49f7
    ld [hl], e
    jr entry_move_right
    .assert $ <= $46FD

; One position on, up to the last.
    .org $46FD
entry_move_right:
    ld a, [entry_limit]
    ld hl, entry_position
    inc [hl]
    cp [hl]
    jr nc, .redraw
    ld [hl], a
.redraw:
    jp func_02_49e2
    .assert $ <= $4713

    .org $4713
entry_name_button:
    rst $00
    .assert $ == $4714
    .dw entry_move_left, entry_move_right, func_02_47a5
entry_code_button:
    rst $00
    .assert $ == $471B
    .dw entry_move_left, entry_move_right, func_02_4736, func_02_47a5
    .assert $ == $4723

; B: a space at the position, then one position back.
    .org $4724
func_02_4724:
    call func_02_49f7
    ld [hl], $20
    .assert $ == $4729
; One position back, down to 0.
entry_move_left:
    ld hl, entry_position
    ld a, [hl]
    sub $01
    adc a, $00
    ld [hl], a
    jp func_02_49e2
    .assert $ == $4735

; SELECT.
func_02_4735:
    ret
    .assert $ == $4736

; Quit (the code modes' button 2): the user's quit step.
func_02_4736:
    ld a, $57
    ld [menu_cursor], a
    ld a, $02
    ld [menu_option_cursor], a
    ld a, $03
    ld [screen_substate], a
    ret
    .assert $ <= $4750

; Right and Left wrap within the grid row, or over the buttons.
    .org $4750
func_02_4750:
    ld d, $01
    jr func_02_4754.step
    .assert $ == $4754
func_02_4754:
    ld d, $FF
.step:
    ld bc, $030C            ; buttons, columns of the name grid
    ld a, [entry_mode]
    add a, a
    jr nc, .counts
    inc b
    inc c
.counts:
    ld hl, menu_cursor
    ld a, [hl]
    cp $50
    jr nc, .buttons
    ld e, a
    and $0F
.column:
    add a, d
    and $0F
    cp c
    jr nc, .column
    xor e
    and $0F
    xor e
    ld [hl+], a
    ld [hl], $80
    ret
.buttons:
    inc hl
    ld a, [hl]
.button:
    add a, d
    and $0F
    cp b
    jr nc, .button
    ld [hl], a
    jp func_02_489f
    .assert $ == $4786

; Up and Down wrap over the six rows, the column kept; on the button row
; the cell's button is selected.
func_02_4786:
    ld d, $F0
    jr func_02_478a.step
    .assert $ == $478A
func_02_478a:
    ld d, $10
.step:
    ld hl, menu_cursor
    ld a, [hl]
.row:
    add a, d
    and $70
    cp $60
    jr nc, .row
    xor [hl]
    and $F0
    xor [hl]
    ld [hl+], a
    ld [hl], $80
    cp $50
    ret c
    jp func_02_48ad
    .assert $ <= $47A5

    .org $47A5
; OK and START: onto OK, and confirmed when OK was selected already.
func_02_47a5:
    ld a, [entry_mode]
    add a, a
    ld a, $02
    adc a, $00
    ld hl, menu_cursor
    ld [hl], $5A
    inc hl
    cp [hl]
    ld [hl], a
    ret nz
    jp func_02_412a
    .assert $ <= $47BB

; menu_cursor = the first cell of the selected button.
    .org $489F
func_02_489f:
    ld d, $FF
    ld a, [menu_option_cursor]
    ld e, a
    call func_02_48bb
    ld a, b
    ld [menu_cursor], a
    ret
    .assert $ == $48AD

; menu_option_cursor = the button of the cursor's cell.
func_02_48ad:
    ld a, [menu_cursor]
    ld d, a
    ld e, $FF
    call func_02_48bb
    ld a, c
    ld [menu_option_cursor], a
    ret
    .assert $ == $48BB

; B = cell, C = button of the first pair of the mode's table whose button
; is E or whose cell is D.
func_02_48bb:
    ld hl, name_button_cells
    ld a, [entry_mode]
    add a, a
    jr nc, .pair
    ld l, low(code_button_cells)
.pair:
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
    cp e
    ret z
    ld a, b
    cp d
    ret z
    jr .pair
    .assert $ <= $48D2

    .org $48D2
; (cell, button) of the button row, ended by FF FF.
name_button_cells:
    .db $50, 0, $51, 0, $52, 0, $53, 1, $54, 1, $55, 1, $56, 2
    .db $57, 2, $58, 2, $59, 2, $5A, 2, $5B, 2, $5C, 2, $FF, $FF
    .assert $ == $48EE
code_button_cells:
    .db $50, 0, $51, 0, $52, 0, $53, 1, $54, 1, $55, 2, $56, 2
    .db $57, 2, $58, 2, $59, 3, $5A, 3, $5B, 3, $5C, 3, $FF, $FF
    .assert $ == $490A

; A on the button row (the rest of func_02_46c6, in its room after the
; tables): the selected button through the mode's table.
text_entry_button:
    ld a, [entry_mode]
    add a, a
    ld a, [menu_option_cursor]
    jp c, entry_code_button
    jp entry_name_button
    .assert $ <= $4965

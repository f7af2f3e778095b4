; The text box engine's set-up, its per-frame step and state dispatcher, and
; the handlers of its three sub-machines: paged text, choice and ticker.
; Handlers are entered with DE = text_box_substate (D = 0xD0 throughout).
    .include "shared_names.inc"
    .bank $3F

; The record at 0xD000 (WRAM bank 1): the controlled character.
text_box_states_player_y    equ $D000 + obj_y

; Set-up of a new box, first half: the box goes to the bottom of the view
; when the character stands in its upper part, else to the top.
    .org $4B26
func_3f_4b26:
    ld a, [text_box_flags]
    bit 3, a
    jr nz, .placed
    ld a, [text_box_states_player_y]
    ld hl, camera_y
    sub [hl]
    cp $48
    ld a, 2
    jr c, .position
    xor a
.position:
    ld [text_box_position], a
.placed:
    ld a, 7
    ldh [$70], a
    ld hl, text_window_tiles
    ld bc, $0460
    call func_0451          ; clear BC bytes
    jp func_3f_4ea1
    .assert $ == $4B4E

; One frame of the box. A close request restarts the closing without a
; wait; once the box is shut the thread ends here.
func_3f_4b4e:
    ld a, 7
    ldh [$70], a
    ld d, high(text_box_substate)
    ld a, [text_box_open]
    inc a
    jr nz, .run
    ld [text_box_state], a
    ld hl, text_box_substate
    ld [hl], $0F
    inc l
    set 3, [hl]
.run:
    call func_3f_4b73
    ld a, [text_box_open]
    and a
    ret nz
    ld [text_box_flags], a
    jp func_08be            ; end the thread
    .assert $ == $4B73

; A held box does nothing; else the sub-machine, then its sub-state. The
; tables: the sub-machines at 4B7F, the paged text's steps at 4B87, the
; choice's at 4BAB, the ticker's at 4BB7.
func_3f_4b73:
    ld a, [text_box_open]
    cp $80
    ret z
    ld e, low(text_box_substate)
    ld a, [text_box_state]
    rst $00
.state_table:
    .dw .paged, .choice, .ticker
.paged:
    ld a, [de]
    rst $00
.paged_steps:
    .dw func_3f_4bc7, func_3f_4bd3, func_3f_4be5, func_3f_4c16
    .dw func_3f_4be5, func_3f_4c2f, func_3f_4c43, func_3f_4c49
    .dw func_3f_4c52, func_3f_4c16, func_3f_4be5, func_3f_4c60
    .dw func_3f_4c43, func_3f_4c49, func_3f_4c77, func_3f_4c86
    .dw func_3f_4cf0
.choice:
    ld a, [de]
    rst $00
.choice_steps:
    .dw func_3f_4cf7, func_3f_4d0b, func_3f_4d15, func_3f_4d41, func_3f_4d6b
.ticker:
    ld a, [de]
    rst $00
.ticker_steps:
    .dw func_3f_4d8c, func_3f_4dcd, func_3f_4dda, func_3f_4e13
    .dw func_3f_4e44, func_3f_4e74, func_3f_4e83, func_3f_4e8c
    .assert $ == $4BC7

; A new, empty box over the saved background.
func_3f_4bc7:
    ld a, 1
    ld [de], a
    call func_3f_510c
    call func_3f_5179
    jp func_3f_51a2
    .assert $ == $4BD3

; The upper line composed and its glyphs sent to their tiles.
func_3f_4bd3:
    ld h, d
    ld l, e
    inc [hl]
    ld l, low(text_char_delay)
    ld a, [hl+]
    ld [hl], a
    ld l, low(text_line_tile_base)
    ld [hl], $40
    call func_3f_5084       ; compose a line
    xor a
    jp func_3f_50fb         ; glyphs to their tiles
    .assert $ == $4BE5

; Reveal of a line, then its end.
func_3f_4be5:
    call func_3f_52b7       ; characters left
    jr z, .line_done
    call func_3f_51e8       ; reveal timer
    ret nz
    call func_3f_520a       ; reveal a character
    call func_3f_51a2
    call func_3f_52b7       ; characters left
    ret nz
.line_done:
    call func_3f_541a       ; quarter icon
    ret nz
    call func_3f_52c5       ; line end
    ret nz
    ld a, [text_line_end]
    and a
    jr nz, .next
    ld a, $0F
    ld [text_box_substate], a
    ret
; The next sub-state with a fresh character delay.
.next:
    ld hl, text_box_substate
    inc [hl]
    ld l, low(text_char_delay)
    ld a, [hl+]
    ld [hl], a
    ret
    .assert $ <= $4C16

    .org $4C16
; After a delay, the lower line composed into its tiles.
func_3f_4c16:
    call func_3f_51e8       ; reveal timer
    ret nz
    call func_3f_5084       ; compose a line
    ld a, 2
    call func_3f_50fb       ; glyphs to their tiles
    ld hl, text_line_tile_base
    ld [hl], $60
    jp func_3f_4be5.next
    .assert $ <= $4C2F

    .org $4C2F
; A full box: the prompt blinks until A or B.
func_3f_4c2f:
    ld a, [joypad_pressed]
    and 3
    jp z, func_3f_5343      ; blink the prompt
    ld a, $89
    call func_0c74          ; queue a sound
    ld hl, text_engine_flags
    res 0, [hl]
    jr func_3f_4c60
    .assert $ == $4C43

func_3f_4c43:
    ld h, d
    ld l, e
    inc [hl]
    jp func_3f_51a2
    .assert $ == $4C49

; The second half of a scroll: rows up again, the moved line renumbered to
; the upper line's tiles.
func_3f_4c49:
    ld h, d
    ld l, e
    inc [hl]
    call func_3f_53ac       ; text rows up
    jp func_3f_53e2         ; renumber the moved line
    .assert $ == $4C52

; The moved line's glyphs into the upper tiles, in the frame its cells are
; renumbered.
func_3f_4c52:
    ld h, d
    ld l, e
    inc [hl]
    ld l, low(text_char_delay)
    ld a, [hl+]
    ld [hl], a
    call func_3f_51a2
    xor a
    jp func_3f_50fb         ; glyphs to their tiles
    .assert $ == $4C60

; The prompt cleared and the text moved up one row.
func_3f_4c60:
    ld h, d
    ld l, e
    inc [hl]
    ld a, [text_box_column]
    add 18
    and $1F
    or low(text_window_tiles + 4 * 32)
    ld l, a
    ld [hl], 2
    call func_3f_53ac       ; text rows up
    jp func_3f_5383         ; empty row 0
    .assert $ <= $4C77

    .org $4C77
; As 4C52, but back to the lower line's delay.
func_3f_4c77:
    ld a, 3
    ld [de], a
    ld hl, text_char_delay
    ld a, [hl+]
    ld [hl], a
    call func_3f_51a2
    xor a
    jp func_3f_50fb         ; glyphs to their tiles
    .assert $ == $4C86

; The end of a text: the award text when the quarter count is full, else
; the wait and the background saved back into the window.
func_3f_4c86:
    ld a, [quarter_award_flags]
    bit 7, a
    jr z, .no_award
    ld a, [joypad_pressed]
    and 3
    ret z
    xor a
    ld [quarter_award_flags], a
    ld [de], a
    ld hl, text_entry
    ld [hl], $24
    inc hl
    ld [hl], $04
    call func_3f_5024       ; text start
    ld a, $8B
    call func_0c74          ; queue a sound
    ld a, $2A
    ld c, 4
    jp func_16eb            ; give an item
.no_award:
    ld a, [text_engine_flags]
    bit 3, a
    jr nz, .close
    call func_3f_4ccf
    ret z
.close:
    ld a, $10
    ld [de], a
    ld a, [quarter_award_flags]
    bit 0, a
    jr z, .save
    ld a, $29
    ld c, $40
    call func_16eb          ; give an item
.save:
    jp func_3f_510c
    .assert $ <= $4CCF

    .org $4CCF
; NZ when the final wait is over: a hand-back, the auto-close timer, or any
; button. DE kept.
func_3f_4ccf:
    ld hl, text_box_flags
    bit 1, [hl]
    jr z, .timer
    res 1, [hl]
    ld a, $80
    ld [text_box_open], a
    jr .done
.timer:
    ld hl, text_auto_close_timer
    ld a, [hl]
    and a
    jr z, .buttons
    dec [hl]
    jr z, .done
.buttons:
    ld a, [joypad_pressed]
.done:
    and a
    ret
    .assert $ <= $4CF0

    .org $4CF0
; The box shut: the window, which holds the background again, goes up.
func_3f_4cf0:
    xor a
    ld [text_box_open], a
    jp func_3f_51a2
    .assert $ == $4CF7

; Choice: the cursor's first delay by the text speed.
func_3f_4cf7:
    ld a, 1
    ld [de], a
    ld a, [text_speed_option]
    ld hl, choice_cursor_delay_table
    rst $10
    ld a, [hl]
    ld [text_delay_counter], a
    ret
    .assert $ <= $4D06

    .org $4D06
choice_cursor_delay_table:
    .db $20, $1C, $18, $14, $10
    .assert $ == $4D0B

func_3f_4d0b:
    ld hl, text_delay_counter
    dec [hl]
    ret nz
    ld l, e
    inc [hl]
    jp func_3f_568b         ; draw the cursor
    .assert $ == $4D15

; The choice's input: the d-pad moves, B jumps to the last option, A alone
; chooses.
func_3f_4d15:
    ld a, [joypad_pressed]
    and 3
    jp z, func_3f_5640      ; move the cursor
    call func_3f_5691       ; cursor to the last option
    ret nz
    ld a, $56
    call func_0c74          ; queue a sound
    ld hl, text_box_substate
    ld [hl], 3
    ld a, [choice_index]
    ld [text_choice_result], a
    ld hl, text_box_flags
    bit 1, [hl]
    ret z
    res 1, [hl]
    ld a, $80
    ld [text_box_open], a
    ret
    .assert $ <= $4D41

    .org $4D41
; After the choice: the follow-up entry in a fresh box, or the closing.
func_3f_4d41:
    ld a, 4
    ld [de], a
    ld a, [text_engine_flags]
    bit 4, a
    jr z, .close
    ld h, d                 ; the page of text_pointer
    call func_3f_532c       ; follow-up entry
    cp $FF
    jr z, .close
    ld [text_entry], a
    call func_3f_5024       ; text start
    jp func_3f_540c         ; empty box
.close:
    xor a
    ld [text_box_state], a
    ld hl, text_box_substate
    ld [hl], $0F
    inc l
    set 3, [hl]
    inc l
    ld [hl], a
    ret
    .assert $ <= $4D6B

    .org $4D6B
; The follow-up text takes the box over as a paged text.
func_3f_4d6b:
    xor a
    ld [text_box_state], a
    ld hl, text_box_substate
    ld [hl], 2
    inc l
    ld [hl], a
    ld l, low(text_char_delay)
    ld a, [hl+]
    ld [hl], a
    ld l, low(text_line_tile_base)
    ld [hl], $40
    ld l, low(choice_positions)
    ld b, 10
    call func_044b          ; clear B bytes
    call func_3f_5084       ; compose a line
    xor a
    jp func_3f_50fb         ; glyphs to their tiles
    .assert $ == $4D8C

; Ticker start: the first line centred and still. An empty text, or one of
; a single line, ends the box after this step.
func_3f_4d8c:
    ld a, 1
    ld [de], a
    ld a, [text_entry]
    ld [ticker_entry], a
    ld hl, ticker_timer
    ld [hl], $28
    ld l, low(ticker_pad)
    ld [hl], $FF
    ld l, low(text_line_end)
    ld [hl], $FF
    call func_3f_54cd       ; centred line
    jr z, .close
    ld a, l
    ld [text_pointer], a
    ld a, h
    ld [text_pointer + 1], a
    ld a, [ticker_pad]
    and a
    jr z, .padded
    inc a
    srl a
    ld [ticker_pad], a
.padded:
    ld a, [text_line_end]
    and a
    jr nz, .show
.close:
    xor a
    ld [text_box_open], a
.show:
    ld a, $17
    jp func_05b6            ; load a graphics copy group
    .assert $ <= $4DCD

    .org $4DCD
; The hold: after it, one step in the next frame.
func_3f_4dcd:
    call func_3f_55c6       ; ticker step timer
    ret nz
    ld [hl], 1
    ld l, e
    inc [hl]
    ld l, low(text_line_end)
    ld [hl], $FF
    ret
    .assert $ == $4DDA

; The scroll: one glyph in on the right each step; the text's end brings
; seventeen spaces.
func_3f_4dda:
    call func_3f_55c6       ; ticker step timer
    ret nz
    call func_3f_55ae       ; shift the glyph line
.read:
    call func_3f_56fe       ; read a text byte
    cp $10
    jr nc, .glyph
    cp $01
    jr z, .space
    call func_3f_55cf       ; code while scrolling
    jp z, func_3f_4e13.copy
    ld a, [text_line_end]
    and a
    jr nz, .read
    dec a
    ld [text_line_end], a
    ld a, $10
    ld [ticker_count], a
    ld a, 3
    ld [text_box_substate], a
; Glyph A into slot 15, then the read position kept and the line copied.
.space:
    ld a, $20
.glyph:
    ld bc, glyph_buffer + 15 * 32
    call func_18a6          ; draw a text glyph
    jp func_3f_4e13.copy
    .assert $ <= $4E13

    .org $4E13
; Spaces after the text's end; then the text from its start again.
func_3f_4e13:
    call func_3f_55c6       ; ticker step timer
    ret nz
    inc l
    dec [hl]
    jr nz, .shift
    ld l, e
    inc [hl]
    ld a, [ticker_entry]
    ld hl, text_entry
    ld [hl+], a
    inc l
    ld a, [hl-]
    ld [hl], a
    call func_3f_5024       ; text start
.shift:
    call func_3f_55ae       ; shift the glyph line
    jp func_3f_4dda.space
; The line copied to VRAM, then the read position at HL kept.
.copy:
    push hl
    ld a, $17
    call func_05b6          ; load a graphics copy group
    pop hl
.store:
    ld a, l
    ld [text_pointer], a
    ld a, h
    ld [text_pointer + 1], a
    ret
    .assert $ <= $4E44

    .org $4E44
; The first line comes in again, up to its end; the text's end is not
; looked for here.
func_3f_4e44:
    call func_3f_55c6       ; ticker step timer
    ret nz
    call func_3f_55ae       ; shift the glyph line
.read:
    call func_3f_56fe       ; read a text byte
    cp $10
    jp nc, func_3f_4dda.glyph
    cp $01
    jr z, .line_end
    call func_3f_55cf       ; code while scrolling
    jp z, func_3f_4e13.copy
    jr .read
.line_end:
    ld a, [ticker_pad]
    ld [ticker_count], a
    ld bc, text_box_substate
    and a
    ld a, 5
    ld [bc], a
    jp nz, func_3f_4dda.space
    inc a
    ld [bc], a
    jp func_3f_4e13.store
    .assert $ == $4E74

; The pad of spaces behind the line, then the hold.
func_3f_4e74:
    call func_3f_55c6       ; ticker step timer
    ret nz
    inc l
    dec [hl]
    jr nz, func_3f_4e13.shift
    dec l
    ld [hl], $28
    ld l, e
    ld [hl], 1
    ret
    .assert $ == $4E83

; A full-width first line: the current step, then the hold.
func_3f_4e83:
    call func_3f_55c6       ; ticker step timer
    ret nz
    ld [hl], $28
    ld l, e
    inc [hl]
    ret
    .assert $ == $4E8C

; After the hold the scroll goes on, a space over the line's last glyph.
func_3f_4e8c:
    call func_3f_55c6       ; ticker step timer
    ret nz
    ld l, low(text_line_end)
    ld [hl], $FF
    ld l, e
    ld [hl], 2
    ld hl, text_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_3f_4dda.space
    .assert $ <= $4EA1

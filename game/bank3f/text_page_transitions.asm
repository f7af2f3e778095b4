; What follows a fully revealed line of the paged box: the quarter icon, the
; decision between a page break, a choice, a follow-up text and the next
; line; the blinking prompt; the window's scroll by one row with the
; renumbering of the line that moved up; the box cleared for a follow-up.
    .include "shared_names.inc"
    .bank $3F

text_pages_follow_up    equ $532C   ; func_3f_532c: A = follow-up entry or 0xFF
text_pages_start        equ $5024   ; func_3f_5024: start text_entry
text_pages_refill       equ $510C   ; func_3f_510c: window from the saved map
text_pages_empty_box    equ $5179   ; func_3f_5179
text_pages_upload       equ $51A2   ; func_3f_51a2: rows 0-4 of both maps
text_pages_sound        equ $0C74   ; func_0c74: queue sound A
text_pages_vram_copy    equ $0566   ; func_0566

; The end of a line: Z to go on by text_line_end, NZ to wait. A confirmed
; page break returns past the state handler, to the per-frame step.
    .org $52C5
func_3f_52c5:
    ld hl, text_engine_flags
    ld a, [hl]
    bit 2, a
    jr z, .page
    ld a, [text_line_end]
    and a
    jr nz, .flip
    ld [text_box_substate], a
    inc a
    ld [text_box_state], a  ; the choice
    ret
.flip:
    ; Markers are written for the lower line; a line that moves up takes
    ; them along.
    ld hl, choice_positions
    ld b, 8
.marker:
    ld a, [hl]
    and a
    ret z
    xor $20
    ld [hl+], a
    dec b
    jr nz, .marker
    ret
.page:
    bit 1, a
    jr z, .follow_up
    bit 0, a
    jr z, .press
    ; The press that finished the line does not end the wait too.
    res 0, [hl]
.blink:
    call func_3f_5343
    or 1
    ret
.press:
    ld a, [joypad_pressed]
    and 3
    jr z, .blink
    res 1, [hl]
    dec l
    ld [hl], 0              ; text_box_substate: an empty box next
    pop hl                  ; the state handler's return
    ld a, $89
    jp text_pages_sound
.follow_up:
    bit 4, a
    ret z
    call text_pages_follow_up
    inc a
    jr nz, .entry
    ld [$00C2], a           ; none: the mapper's RAM enable, not the line end
    ret
.entry:
    dec a
    ld [text_entry], a
    call text_pages_start
    xor a
    ld [text_engine_flags], a
    inc a
    ld [text_line_end], a
    ret
    .assert $ <= $532C

; Every sixteenth frame the prompt changes between tiles 2 and 3 and the
; bottom row goes to VRAM (its tile numbers only).
    .org $5343
func_3f_5343:
    ld a, [frame_tick]
    and $0F
    ret nz
    ld a, [text_prompt_tile]
    cp 3
    ld a, 2
    jr z, .tile
    inc a
.tile:
    ld [text_prompt_tile], a
    ld b, a
    ld a, [text_box_column]
    add a, $12
    and $1F
    add a, low(text_window_tiles + $80)
    ld l, a
    ld h, high(text_window_tiles)
    ld [hl], b
    ld a, [text_box_vram_address]
    add a, $80
    ld e, a
    ld a, [text_box_vram_address + 1]
    adc a, 0
    ld d, a
    ld a, [text_box_map_base]
    ld c, a
    add a, 4
    cp d
    jr nz, .copy
    ld d, c                 ; the map's last row wraps to its first
.copy:
    ld hl, text_window_tiles + $80
    ld bc, $0107            ; two blocks from WRAM bank 7
    jp text_pages_vram_copy
    .assert $ == $5383

; Row 0's text columns blank in both maps.
func_3f_5383:
    ld h, high(text_window_tiles)
    ld a, 2
    call .row
    ld h, high(text_window_attributes)
    ld a, $80
.row:
    push af
    ld a, [text_box_column]
    add a, 2
    and $1F
    ld l, a
    pop af
    ld b, 16
    jr func_3f_539c
    .assert $ == $539C

; B cells of A from HL on, the column wrapping within its row.
func_3f_539c:
    ld c, a
.cell:
    ld [hl], c
    inc l
    ld a, l
    and $1F
    jr nz, .same_row
    ld a, l
    sub $20
    ld l, a
.same_row:
    dec b
    jr nz, .cell
    ret
    .assert $ == $53AC

; Both maps' text columns up by one row.
func_3f_53ac:
    ld h, high(text_window_tiles)
    call func_3f_53b3
    ld h, high(text_window_attributes)
    .assert $ == $53B3

; Rows 1-4 of map H into rows 0-3, the 16 text columns.
func_3f_53b3:
    ld a, [text_box_column]
    add a, 2
    and $1F
    ld l, a
    ld d, h
    ld c, 4
.row:
    ld b, 16
    push hl
.cell:
    ld a, l
    add a, $20
    ld e, a
    ld a, [de]
    ld [hl], a
    inc l
    ld a, l
    and $1F
    jr nz, .same_row
    ld a, l
    sub $20
    ld l, a
.same_row:
    dec b
    jr nz, .cell
    pop hl
    ld a, l
    add a, $20
    ld l, a
    dec c
    jr nz, .row
    ret
    .assert $ <= $53E2

; Rows 0 and 1 from the lower line's tile numbers to the upper line's.
    .org $53E2
func_3f_53e2:
    ld h, high(text_window_tiles)
    ld b, 0
    call func_3f_53eb
    ld b, $20
    .assert $ == $53EB

; One row, row offset B: tiles 0x60-0x7F become 0x40-0x5F.
func_3f_53eb:
    ld a, [text_box_column]
    add a, 2
    and $1F
    or b
    ld l, a
    ld c, 16
.cell:
    ld a, [hl]
    and $60
    cp $60
    jr nz, .next
    res 5, [hl]
.next:
    ld a, l
    inc a
    and $1F
    or b
    ld l, a
    dec c
    jr nz, .cell
    ret
    .assert $ <= $540C

; An empty box for the follow-up text of a choice.
    .org $540C
func_3f_540c:
    ld hl, text_engine_flags
    res 1, [hl]
    call text_pages_refill
    call text_pages_empty_box
    jp text_pages_upload
    .assert $ == $541A

; The quarter icon at the end of its line: first the count before the new
; quarter, 30 frames later the new one with a sound. Z: go on; NZ: wait.
func_3f_541a:
    ld hl, text_engine_flags
    bit 5, [hl]
    jr nz, .icon
    ld l, low(quarter_icon_timer)
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret nz
    ld b, [hl]              ; 0: the count as it is now
    call func_3f_5443
    ld a, $89
    call text_pages_sound
    xor a
    ret
.icon:
    res 5, [hl]
    ld a, $1E
    ld [quarter_icon_timer], a
    ld l, low(quarter_award_flags)
    ld [hl], 1
    call func_3f_54a8
    ld b, $FF               ; one quarter less
    .assert $ == $5443

; The icon for item_2b_count + B quarters in rows 1-2 of the box's last two
; text columns, the right one mirrored; the fourth quarter resets the count
; and asks for the award. NZ.
func_3f_5443:
    ld a, [item_2b_count]
    add a, b
    add a, a
    ld c, a
    cp 8
    jr nz, .draw
    xor a
    ld [item_2b_count], a
    dec a
    ld [hud_refresh_flags], a
    ld [quarter_award_flags], a
.draw:
    ld a, c
    ld hl, quarter_icon_table
    rst $18
    ld a, [text_box_column]
    add a, $10
    and $1F
    add a, $20
    ld e, a
    ld d, high(text_window_tiles)
    ld a, [hl+]
    ld [de], a              ; row 1, left
    ld a, e
    add a, $20
    ld e, a
    ld a, [hl+]
    ld [de], a              ; row 2, left
    ld a, e
    inc a
    and $1F
    or $20
    ld e, a
    ld a, [hl+]
    ld [de], a              ; row 1, right
    ld a, e
    add a, $20
    ld e, a
    ld a, [hl]
    ld [de], a              ; row 2, right
    inc d
    ld a, [de]
    or $20
    ld [de], a
    ld a, e
    sub $20
    ld e, a
    ld a, [de]
    or $20
    ld [de], a
    call text_pages_upload
    ld a, 1
    and a
    ret
    .assert $ == $5494

; Per count 0-4: upper-left, lower-left, upper-right, lower-right.
quarter_icon_table:
    .db $5D, $7C, $5D, $7C
    .db $5F, $7C, $5D, $7C
    .db $5F, $7E, $5D, $7C
    .db $5F, $7E, $5D, $7E
    .db $5F, $7E, $5F, $7E
    .assert $ == $54A8

; The icon's four tiles over the glyph tiles of text columns 14 and 15.
func_3f_54a8:
    ld bc, $001C            ; one block from ROM bank 0x1C
    ld hl, $5720
    ld de, $95D0
    call text_pages_vram_copy
    ld hl, $5730
    ld e, $F0
    call text_pages_vram_copy
    ld hl, $5740
    ld de, $97C0
    call text_pages_vram_copy
    ld hl, $5750
    ld e, $E0
    jp text_pages_vram_copy
    .assert $ == $54CD

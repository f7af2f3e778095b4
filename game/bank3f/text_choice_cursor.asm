; The cursor of a choice: drawn over an option's marker cell, moved by the
; d-pad (next, previous, the nearest option of the other line) and sent to
; the last option by B. D = 0xD0, the page of the engine's record, is the
; high byte of the pointers into it.
    .include "shared_names.inc"
    .bank $3F

text_cursor_upload      equ $51A2   ; func_3f_51a2: rows 0-4 of both maps
text_cursor_sound       equ $0C74   ; func_0c74: queue sound A
text_cursor_top_bit     equ $01EA   ; func_01ea: A = its highest set bit

; The cursor at choice_index; the marker it covers is kept.
    .org $55E3
func_3f_55e3:
    call func_3f_55f7
    ld a, [hl]
    inc e                   ; choice_saved_tile
    ld [de], a
    ld b, $20
    bit 5, a
    jr z, .row
    ld b, $60
.row:
    call func_3f_55ff
    ld [hl], 4
    ret
    .assert $ == $55F7

; HL = the marker of choice_index, E = low(choice_index).
func_3f_55f7:
    ld e, low(choice_index)
    ld a, [de]
    add a, low(choice_positions)
    ld l, a
    ld h, d
    ret
    .assert $ == $55FF

; HL = the cell of marker A in row offset B (0x20 upper line, 0x60 lower).
func_3f_55ff:
    and $1E
    rrca
    ld l, a
    ld a, [text_box_column]
    add a, 2
    add a, l
    and $1F
    or b
    ld l, a
    ld h, high(text_window_tiles)
    ret
    .assert $ == $5610

; The covered marker back into its cell, wherever choice_index points now.
func_3f_5610:
    ld e, low(choice_saved_tile)
    ld a, [de]
    ld b, $20
    bit 5, a
    jr z, .row
    ld b, $60
.row:
    call func_3f_55ff
    ld a, [de]
    ld [hl], a
    ret
    .assert $ == $5621

; The next option, back to the first after the last.
func_3f_5621:
    call func_3f_55f7
    ld a, [de]
    inc a
    and 7
    ld [de], a
    add a, low(choice_positions)
    ld l, a
    ld a, [hl]
    and a
    ret nz
    ld [de], a
    ret
    .assert $ == $5631

; The previous option: back until a marker, with no bound.
text_cursor_previous:
    ld e, low(choice_index)
.back:
    ld a, [de]
    dec a
    and 7
    ld [de], a
    call func_3f_55f7
    ld a, [hl]
    and a
    jr z, .back
    ret
    .assert $ <= $5640

; A d-pad press moves the cursor, with a sound; Z without one.
    .org $5640
func_3f_5640:
    ld a, [joypad_pressed]
    and $F0
    ret z
    ld a, $84
    call text_cursor_sound
    call func_3f_5610
    call func_3f_5653
    jr func_3f_568b
    .assert $ == $5653

; Down before up before left before right. Up and down take the first
; marker of the least | |m - c| - 0x20 | below 0x10 from the list's start
; to its first free byte: the nearest option of the other line.
func_3f_5653:
    ld a, [joypad_pressed]
    call text_cursor_top_bit
    cp 4
    jr z, func_3f_5621
    cp 5
    jr z, text_cursor_previous
    call func_3f_55f7
    ld c, [hl]              ; the current marker
    ld e, l                 ; the best so far: stay
    ld l, low(choice_positions)
    ld b, $10
.scan:
    ld a, [hl]
    and a
    jr z, .done
    sub c
    jr nc, .distance
    cpl
    inc a
.distance:
    sub $20
    jr nc, .lines
    cpl
    inc a
.lines:
    cp b
    jr nc, .next
    ld b, a
    ld e, l
.next:
    inc l
    jr .scan
.done:
    ld a, e
    sub low(choice_positions)
    ld [choice_index], a
    ret
    .assert $ <= $568B

; The cursor drawn and the window uploaded.
    .org $568B
func_3f_568b:
    call func_3f_55e3
    jp text_cursor_upload
    .assert $ == $5691

; A = the new A and B presses: Z without B; with B the cursor goes to the
; last option (NZ), the sound queued after the upload.
func_3f_5691:
    bit 1, a
    ret z
    ld hl, choice_positions
.end:
    ld a, [hl+]
    and a
    jr nz, .end
    ld a, l
    sub low(choice_positions) + 2
    ld [choice_index], a
    call func_3f_5610
    call func_3f_568b
    ld a, $84
    jp text_cursor_sound    ; NZ: the id is not 0
    .assert $ <= $56AE

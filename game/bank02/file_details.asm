; The file menu's summaries of the three save slots, the details of the
; highlighted file on the file-select background, and the cursor marks of
; each menu screen.
    .include "shared_names.inc"
    .bank 2

; Slots 2, 1, 0 loaded in turn: the load's result, the health, the defeat
; counter and the profile bits into the summary, the name beside it, as the
; save block holds them (also after a failed load). save_slot ends 0.
    .org $499A
func_02_499a:
    ld a, $02
    ldh [save_slot], a
.slot:
    call func_09b8
    ld c, a
    ldh a, [save_slot]
    ld d, $00
    call func_02_413a
    ld a, c
    ld [hl+], a
    ld [hl+], a
    ld a, [player_health_max]
    ld [hl+], a
    ld [hl+], a
    ld a, [player_defeat_count]
    ld [hl+], a
    ld a, [player_defeat_count + 1]
    ld [hl+], a
    ld a, [profile_variant_low]
    ld [hl+], a
    ld a, [profile_variant_high]
    add a, a
    ld b, a
    ld a, [profile_link_flag]
    or b
    ld [hl], a
    ld a, e                 ; the slot
    add a, a
    add a, e
    add a, a
    ld hl, file_name_table
    rst $10
    ld de, player_name
    ld b, $06
    call func_045b
    ldh a, [save_slot]
    and a
    ret z
    dec a
    ldh [save_slot], a
    jr .slot
    .assert $ <= $49E2

; The file-select background again, with the defeat counter and hearts of
; the file under the cursor; nothing on the copy screen.
    .org $4A0A
func_02_4a0a:
    ld a, [screen_state]
    cp $03
    ret z
    ld a, $A2
    call func_0602
    ld a, [menu_cursor]
    cp $03
    jr nc, .copy
    ld d, $00
    call func_02_413a
    bit 7, [hl]
    jr nz, .copy            ; an empty slot
    inc hl
    inc hl
    ld c, [hl]              ; the health shown
    inc hl
    ld b, [hl]              ; the maximum
    inc hl
    ld a, [hl+]
    push bc
    ld d, a
    ld a, [hl]
    add a, $10
    ld [menu_bg_map + 9 * 32 + 14], a
    ld a, d
    swap a
    and $0F
    add a, $10
    ld [menu_bg_map + 9 * 32 + 15], a
    ld a, d
    and $0F
    add a, $10
    ld [menu_bg_map + 9 * 32 + 16], a
    pop bc
    ld hl, menu_bg_map + 10 * 32 + 10
    call func_02_53fe       ; the hearts
.copy:
    ld a, $08
    jp func_05b6
    .assert $ <= $4A57

; The marks of the main and the option cursor, each unless its bit 7 is set.
    .org $4A57
func_02_4a57:
    ld a, [menu_cursor_layout]
    ld hl, menu_cursor_layout_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    push hl
    ld a, [menu_cursor]
    call .mark
    pop de
    ld a, [menu_option_cursor]
; Entry A of the position list at DE.
.mark:
    bit 7, a
    ret nz
    add a, a
    ld h, d
    ld l, e
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld hl, cursor_mark_list
    jp func_0d3d
    .assert $ <= $4A89

    .org $4A89
cursor_mark_list:
    .db 1, $10, $08, $28, $04
    .assert $ == $4A8E
menu_cursor_layout_table:
    .dw cursor_layout_0, cursor_layout_1, cursor_layout_1, cursor_layout_3
    .dw cursor_layout_4, cursor_layout_5, cursor_layout_6
    .assert $ == $4A9C
cursor_layout_1:
    .dw .rows, cursor_bottom_options
.rows:
    .db $34, $08, $4C, $08, $64, $08, $E0, $E0
cursor_bottom_options:
    .db $7A, $22, $7A, $5A
    .assert $ == $4AAC
; Its second word is the list's first pair, never read as an address.
cursor_layout_6:
    .dw .rows
.rows:
    .db $34, $08, $4C, $08, $64, $08, $7A, $20
    .assert $ == $4AB6
cursor_layout_3:
    .dw .rows, cursor_bottom_options
.rows:
    .db $34, $08, $4C, $08, $64, $08, $7A, $22
    .assert $ == $4AC2
cursor_layout_0:
    .dw .rows, cursor_bottom_options
.rows:
    .db $34, $50, $4C, $50, $64, $50, $7A, $22
    .assert $ == $4ACE
cursor_layout_4:
    .dw .rows, cursor_bottom_options
.rows:
    .db $34, $08, $4C, $08, $64, $08, $7A, $22
    .assert $ == $4ADA
cursor_layout_5:
    .dw .rows
.rows:
    .db $38, $20, $50, $20, $68, $20
    .assert $ == $4AE2

; The file select: the start of the file menu, the choice of a slot or of
; copy and erase on the bottom row, the text-speed choice after a file is
; chosen, and the fade out into play, the one way out of the menu.
    .include "shared_names.inc"
    .bank 2

; State 0: the menu set up afresh, then the file select in the same frame.
    .org $4145
func_02_4145:
    ld hl, screen_state
    ld b, $10
    call func_044b
    call func_02c1
    ld a, $A0               ; the menu's common tiles
    call func_0602
    ld a, $11
    call func_0c74
    xor a
    ld [code_entry_kept_limit], a
    call func_02_4119
    .assert $ == $4161

; State 1: the step, then the cursors and the selected file's figure.
func_02_4161:
    call .step
    call func_02_4a57       ; the cursor sprites
    jp func_02_4ce9         ; the selected file's figure
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $416E
file_select_steps:
    .dw file_select_setup
    .dw file_select_choose
    .dw func_02_41d9
    .dw func_02_422d
    .assert $ == $4176

; Step 0: cursor on slot 0, the screen, the summaries, names and details.
file_select_setup:
    call func_02_4112
    xor a
    call func_02_4109
    call func_02c1
    ld a, $BA
    call func_0602
    ld a, $05
    call func_04e7
    call func_02_499a       ; the summaries of the three slots
    call func_02_49e2       ; the names
    call func_02_4a0a       ; the details, and the map to the screen
    jp func_02_4125
    .assert $ == $4196

; Step 1: a slot, or copy or erase on the bottom row. A confirmation in
; the frame of a move counts only when the move lands on the bottom row.
file_select_choose:
    call func_02_4427
    jr c, .confirm
    ld hl, menu_cursor
    ld a, [hl+]
    set 7, [hl]             ; the option cursor hidden
    cp $03
    ret nz
    call func_02_444d
    ret nc
.confirm:
    ld a, $56
    call func_0c74
    call func_02_41be
    jp nz, func_02_411b
    call func_02_412a
    call func_09b8          ; load the slot; it is known to be valid
    ld a, $16               ; the text-speed panel
    jp func_05b6
    .assert $ == $41BE

; A = the screen a confirmation leads to, NZ: copy (3) or erase (4) from
; the bottom row, the new-file menu (5) for an empty slot; A = 0 and Z for
; a slot with a file. A slot row becomes save_slot.
func_02_41be:
    ld hl, menu_cursor
    ld a, [hl+]
    cp $03
    jr nz, .slot
    ld a, [hl]
    add a, $03
    ret
.slot:
    ldh [save_slot], a
    ld d, $00
    call func_02_413a
    bit 7, [hl]
    ld a, $05
    ret nz
    xor a
    ret
    .assert $ < $41D9

; Step 2: the text-speed choice, then its marker.
    .org $41D9
func_02_41d9:
    call func_02_41de
    jr text_speed_marker
    .assert $ == $41DE

; B or SELECT back to the choice; Right before Left, a speed of 0-4 taken
; with sound 0x84; A or START saves the file with it and fades out.
func_02_41de:
    ld a, [joypad_pressed]
    ld b, a
    and $06
    jr z, .speed
    ld a, $08               ; the screen's rows again, without the panel
    call func_05b6
    jp func_02_4135
.speed:
    ld hl, text_speed_option
    ld a, [hl]
    bit 4, b
    jr z, .left
    inc a
    jr .take
.left:
    bit 5, b
    jr z, .confirm
    dec a
.take:
    cp $05
    ret nc
    jp func_02_446a
.confirm:
    ld a, b
    and $09
    ret z
    ld a, $56
    call func_0c74
    call func_02_412a
    call func_09b4          ; save, with the chosen speed
    jp func_3144

; The marker under the chosen speed.
text_speed_marker:
    ld a, [text_speed_option]
    swap a
    ld c, a
    ld b, $00
    ld hl, text_speed_marker_list
    jp func_0d3d
    .assert $ <= $4228

    .org $4228
text_speed_marker_list:
    .db 1
    .db $90, $31, $2E, $01
    .assert $ == $422D

; Step 3: the marker until the fade has ended, then the menu thread
; becomes the game-play loop.
func_02_422d:
    ld a, [palette_fade_kind]
    and a
    jr nz, text_speed_marker
    ld [code_entry_kept_limit], a
    ld bc, $3248            ; func_3248
    jp func_089f
    .assert $ <= $423D

; The new-file menu of an empty slot (by name, by code, over the link
; cable) and the new file by name: the slot cleared, the name typed, the
; file created under it unless the name is all spaces.
    .include "shared_names.inc"
    .bank 2

; State 5: the step, then the cursor marks.
    .org $423D
func_02_423d:
    call .step
    jp func_02_4a57
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $4247
new_file_menu_steps:
    .dw new_file_menu_setup
    .dw new_file_menu_choose
    .assert $ == $424B

; Step 0; the palette stays the file select's.
new_file_menu_setup:
    call func_02c1
    ld a, $A7
    call func_0602
    ld a, $A6
    call func_0602
    ld a, $08
    call func_05b6
    call func_02_4112
    xor a
    call func_02_4109
    jp func_02_4125
    .assert $ == $4267

; Step 1: Down before Up over the three choices; B or SELECT back without a
; sound; A or START to the chosen screen, then sound 0x56.
new_file_menu_choose:
    ld a, [joypad_pressed]
    ld c, $01
    bit 7, a
    jr nz, new_file_menu_move
    ld c, $FF
    bit 6, a
    jr nz, new_file_menu_move
    ld b, a
    and $06
    jp nz, func_02_4119
    ld a, b
    and $09
    ret z
    ld a, [menu_cursor]
    ld hl, new_file_choices
    rst $10
    ld a, [hl]
    call func_02_411b
    ld a, $56
    jp func_0c74
    .assert $ == $4290

new_file_choices:
    .db $02, $06, $07       ; by name, by code, over the link cable
; The cursor steps by C past the unused fourth row.
new_file_menu_move:
    ld hl, menu_cursor
    ld a, [hl]
.again:
    add a, c
    and $03
    cp $03
    jr z, .again
    jp func_02_446a
    .assert $ <= $42A4

; State 2: the step, then the name entry's sprites.
    .org $4470
func_02_4470:
    call .step
    jp func_02_47de
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $447A
new_file_by_name_steps:
    .dw new_file_by_name_open
    .dw func_02_4696        ; the name entry
    .dw new_file_by_name_create
    .assert $ == $4480

; Step 0: the slot erased and loaded (a clean save block), the name entry
; opened on the empty name.
new_file_by_name_open:
    call func_09bc
    call func_09b8
    xor a
    jp func_02_4601         ; the entry's set-up
    .assert $ == $448A

; Step 2: a name with a character becomes the new game's, saved to the slot.
new_file_by_name_create:
    call func_02_45e6       ; the name completed: NZ with a character
    jr z, .back
    ld hl, file_name_table
    ld de, player_name
    ld b, $06
    call func_0462
    call func_09b0
.back:
    jp func_02_4119
    .assert $ <= $44A0

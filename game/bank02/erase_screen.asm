; The erase screen of the file menu: a slot is chosen and confirmed, its
; hearts drain a quarter every second frame, then the slot is erased.
    .include "shared_names.inc"
    .bank 2

; State 4: the step, the cursor marks and the selected file's figure.
    .org $4399
func_02_4399:
    call .step
    call func_02_4a57
    jp func_02_4ce9
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $43A6
erase_steps:
    .dw erase_setup
    .dw erase_choose
    .dw erase_confirm
    .dw erase_countdown
    .assert $ == $43AE

; Step 0: the cursor on the back row.
erase_setup:
    call func_02_4112
    ld a, $03
    call func_02_4109
    call func_02c1
    ld a, $A4
    call func_0602
    ld a, $06
    call func_04e7
    call func_02_499a
    call func_02_49e2
    call func_02_4a0a
    jp func_02_4125
    .assert $ == $43CF

; Step 1: the back row returns, any slot is taken, an empty one too.
erase_choose:
    call func_02_4427
    ret nc
    ld a, $56
    call func_0c74
    ld a, [menu_cursor]
    cp $03
    jp z, func_02_4119
    ldh [save_slot], a
    jp func_02_412a
    .assert $ == $43E5

; Step 2: B back to the choice; the options, cancel first, no sound.
erase_confirm:
    call func_02_412f
    jr z, .options
    ld a, $50
    call func_0c74
    ld a, [menu_cursor]
    jp func_02_4109
.options:
    call func_02_444d
    ret nc
    ld a, [menu_option_cursor]
    and a
    jp z, func_02_4119
    jp func_02_412a
    .assert $ == $4403

; Step 3: on even frames a quarter heart less, sound 0x57 at each whole
; heart; at none the slot is erased.
erase_countdown:
    ld hl, menu_timer
    dec [hl]
    bit 0, [hl]
    ret nz
    ldh a, [save_slot]
    ld d, $02
    call func_02_413a
    ld a, [hl]
    and a
    jr nz, .drain
    call func_09bc
    jp func_02_4119
.drain:
    dec [hl]
    ld a, [hl]
    and $03
    ld a, $57
    call z, func_0c74
    jp func_02_4a0a
    .assert $ == $4427

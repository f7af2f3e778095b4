; The copy screen of the file menu: a source slot with a file, then a
; destination slot, then the confirmation; the source's file is then saved
; over the destination, whatever it held.
    .include "shared_names.inc"
    .bank 2

; State 3: the step, then the cursor marks.
    .org $42A4
func_02_42a4:
    call .step
    jp func_02_4a57
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $42AE
copy_steps:
    .dw copy_setup
    .dw copy_source
    .dw copy_destination
    .dw copy_confirm
    .assert $ == $42B6

; Step 0: the cursor on the back row; the palette stays the file select's.
copy_setup:
    call func_02_4112
    ld a, $03
    call func_02_4109
    call func_02c1
    ld a, $A3
    call func_0602
    call func_02_499a
    call func_02_49e2
    ld a, $08
    call func_05b6
    jp func_02_4125
    .assert $ == $42D4

; Step 1: the back row returns; an empty source is refused.
copy_source:
    call func_02_4427
    ret nc
    ld a, $56
    call func_0c74
    ld a, [menu_cursor]
    cp $03
    jp z, func_02_4119
    ldh [save_slot], a
    ld d, $00
    call func_02_413a
    bit 7, [hl]
    jr z, .take
    ld a, $5A
    jp func_0c74
.take:
    xor a
    ld [menu_cursor_layout], a
    call func_02_4109
    call func_02_412a
    ld a, $01
    .assert $ == $4301
; The cursor never rests on the source's row: step A (1 or 0xFF, NZ) on
; past it; Z (no step) returns at once.
copy_skip:
    ld c, a
    ret z
    ldh a, [save_slot]
    ld b, a
    ld hl, menu_cursor
.again:
    ld a, [hl]
    cp b
    ret nz
    add a, c
    and $03
    ld [hl], a
    jr .again
    .assert $ <= $4312

; Step 2: the destination; B or the back row return to the source.
    .org $4312
copy_destination:
    call func_02_4357
    call func_02_412f
    jr nz, copy_step_back
    call func_02_4427
    jr nc, copy_skip
    ld a, $56
    call func_0c74
    ld a, [menu_cursor]
    cp $03
    jp nz, func_02_412a
    call func_02_4135
    jr copy_step_back
    .assert $ == $4331

; Step 3: cancel first; copy loads the source and saves it over the
; destination.
copy_confirm:
    call func_02_4357
    call func_02_412f
    jr nz, copy_step_back
    call func_02_444d
    ret nc
    ld a, $56
    call func_0c74
    ld a, [menu_option_cursor]
    and a
    jp z, func_02_4119
    call func_09b8
    ld a, [menu_cursor]
    ldh [save_slot], a
    call func_09b4
    jp func_02_4119
    .assert $ == $4357

; The bar under the source's row.
func_02_4357:
    ldh a, [save_slot]
    ld hl, copy_bar_rows
    rst $10
    ld b, [hl]
    ld c, $00
    ld hl, copy_bar_list
    jp func_0d3d
    .assert $ == $4366

copy_bar_rows:
    .db $30, $48, $60
copy_bar_list:
    .db 6
    .db $10, $18, $2A, $81, $10, $20, $2A, $81, $10, $28, $2A, $81
    .db $10, $30, $2A, $81, $10, $38, $2A, $81, $10, $40, $2A, $81
    .assert $ == $4382

; The step back, after the step was lowered: to the source choice with the
; cursor on the source's row, or to the destination with its row kept;
; the confirmation starts on cancel again.
copy_step_back:
    ld a, $50
    call func_0c74
    ld a, [screen_substate]
    dec a
    ld a, [menu_cursor]
    jr nz, .keep
    call func_02_4112
    ldh a, [save_slot]
.keep:
    jp func_02_4109
    .assert $ <= $4399

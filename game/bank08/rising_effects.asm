; Id 0x17, a graphic that pops up from a changed tile (4 pixels up for 8
; frames, then 8 pixels up for 20), and id 0x18, which rises under gravity
; until its upward speed is spent, hangs there for 60 frames and goes.
    .include "shared_names.inc"
    .bank $08

; Dispatch runs these first bytes in the interpreter.
    .org $44E3
func_08_44e3:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_44ed, func_08_450f, func_08_451c
    .assert $ == $44ED

; The creator leaves a room tile in sub_id; it becomes the graphics
; variant (1 only for tiles 0x74-0x77 in rooms of type 4).
func_08_44ed:
    call func_239b
    ld l, scripted_object + obj_z
    ld [hl], $FC
    ld l, scripted_object + obj_counter
    ld [hl], 8
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, tile_pop_variant_table
    call func_1ddd
    ld e, scripted_object + obj_sub_id
    ld [de], a
    call func_15e9
    call func_1e15
    ld a, $5E
    jp func_0c74
    .assert $ == $450F

func_08_450f:
    call func_2387
    ret nz
    ld [hl], $14
    ld l, scripted_object + obj_z
    ld [hl], $F8
    jp func_239b
    .assert $ == $451C

func_08_451c:
    call func_2387
    ret nz
    jp func_3ad9
    .assert $ <= $4525

; By room type, a list of (tile, variant) pairs ended by a 0x00 key.
    .org $4525
tile_pop_variant_table:
    .dw .none, .type_1, .end, .end, .type_4, .end
    .assert $ == $4531
.none:
    .db $00
.type_1:
    .db $EC, $00
.end:
    .db $00
.type_4:
    .db $1E, $00, $70, $00, $71, $00, $72, $00, $73, $00
    .db $74, $01, $75, $01, $76, $01, $77, $01
    .db $00
    .assert $ == $4548

    .org $4548
func_08_4548:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_4552, func_08_4564, func_08_4577
    .assert $ == $4552

func_08_4552:
    call func_239b
    ld bc, $FE00
    call func_2358
    call func_26ac
    call func_15e9
    jp func_1e15
    .assert $ == $4564

; Gravity 0x28; the hang begins in the frame speed_z stops being negative.
func_08_4564:
    ld c, $28
    call func_1f04
    ld e, scripted_object + obj_speed_z + 1
    ld a, [de]
    rlca
    ret c
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    jp func_239b
    .assert $ <= $4577

    .org $4577
func_08_4577:
    call func_2387
    ret nz
    jp func_3ad9
    .assert $ == $457E

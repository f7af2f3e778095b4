; Id 0x67, the route guide: touched, it walks one of four routes while the
; player watches, then checks that the controlled character walks the same
; cells in the same order; the last cell wins the reward.
    .include "shared_names.inc"
    .bank $09

    .org $56CC
; Runs in the interpreter up to its dispatch.
func_09_56cc:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_09_56da, func_09_56ed, func_09_5737, func_09_574a, func_09_57ec
    .assert $ == $56DA
func_09_56da:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld a, $0A
    call func_248d
    call func_239b
    jp func_15e9
    .assert $ == $56ED

func_09_56ed:
    call func_1bf4
    ret nc
    call func_041a
    and $0F
    ld hl, route_choice_table
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_param
    ld [de], a
    ld hl, route_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_239b
    ld a, $81
    ld [freeze_flags], a
    call func_1e27
    call func_12a3
    call func_09_57f3
    ld e, scripted_object + obj_local_39
    ld [de], a
    jp func_24ad
    .assert $ == $571F

; The walk of each route, in bank 0x0B.
route_script_table:
    .dw $6571, $65A1, $65BE, $65E7
route_choice_table:
    .db 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3
    .assert $ == $5737

; The route script itself moves on to the check.
func_09_5737:
    ld a, [frame_tick]
    rrca
    jr nc, .tick
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    xor $80
    ld [de], a
.tick:
    call func_25b8
    jp func_250c
    .assert $ <= $574A

    .org $574A
; The check goes by place in the list, so a cell may come twice.
func_09_574a:
    ld e, scripted_object + obj_draw_flags
    xor a
    ld [de], a
    call func_09_57f3
    ld b, a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    cp b
    ret z
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, route_cell_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_local_38
    ld a, [de]
    rst $10
    ld a, [hl]
    cp b
    jr nz, .wrong
    cp $1C
    jr z, .won
    ld e, scripted_object + obj_local_38
    ld a, [de]
    inc a
    ld [de], a
    inc e
    ld a, b
    ld [de], a
; A full tile ring leaves the cell unmarked; the step counts all the same.
.mark:
    ld c, b
    ld a, $A2
    call func_3a52
    ld a, $62
    jp func_0c74
.wrong:
    ld a, $5A
    call func_0c74
    jp func_3ad9
; The step is not counted for the last cell.
.won:
    call .mark
    call func_239b
    ld a, $4D
    call func_0c74
    ld hl, $660C
    jp func_24fe
    .assert $ <= $579A

    .org $579A
route_cell_table:
    .dw .route_0, .route_1, .route_2, .route_3
; No length: cell 0x1C ends each list.
.route_0:
    .db $9C, $8C, $7C, $7D, $6D, $6C, $6B, $6A, $5A, $4A, $3A, $2A, $1A, $1B, $2B, $2C, $1C
.route_1:
    .db $9C, $8C, $7C, $7D, $6D, $5D, $4D, $4C, $4B, $4A, $3A, $2A, $1A, $1B, $1C
.route_2:
    .db $9C, $9B, $9A, $8A, $8B, $8C, $8D, $7D, $7C, $7B, $7A, $6A, $5A, $4A, $3A, $2A
    .db $2B, $2C, $2D, $1D, $1C
.route_3:
    .db $9C, $8C, $7C, $6C, $5C, $5B, $6B, $7B, $7C, $7D, $6D, $6C, $6B, $6A, $5A, $4A
    .db $3A, $2A, $1A, $1B, $1C
    .assert $ == $57EC

func_09_57ec:
    call func_250c
    ret nc
    jp func_3ad9
    .assert $ == $57F3

; The controlled character's cell, taken 4 pixels below its y.
func_09_57f3:
    ld a, [first_character_record + obj_y]
    add a, 4
    and $F0
    ld b, a
    ld a, [first_character_record + obj_x]
    swap a
    and $0F
    or b
    ret
    .assert $ == $5804

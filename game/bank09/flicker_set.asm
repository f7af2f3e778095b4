; Id 0x86: five decorative objects of a scripted scene; room_vars + 0x13
; picks one of five position sets (0xFF ends them), each object stands
; near its place in the set and flickers with the others.
    .include "shared_names.inc"
    .bank $09

    .org $7C57
func_09_7c57:
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    call func_15e9
; Out of step with each other: the next entry taken is 1 + sub_id.
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, a
    add a
    add b
    ld h, d
    ld l, scripted_object + obj_anim_pointer
    add [hl]
    ld [hl+], a
    jr nc, .in_page
    inc [hl]
.in_page:
    call func_09_7cb3
    jp func_1e1e
; Moved on a new set and at every marked entry; even and odd sub_ids shown
; in alternate frames.
.running:
    ld a, [room_vars + $13]
    cp $FF
    jp z, func_3ad9
    and $7F
    ld h, d
    ld l, scripted_object + obj_param
    cp [hl]
    jr z, .same_set
    ld [hl], a
    call func_09_7cb3
    jr .tick
.same_set:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    call z, func_09_7cb3
.tick:
    call func_25b8
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, frame_tick
    xor [hl]
    rrca
    jp c, func_1e42
    jp func_1e39
    .assert $ <= $7CB3

; Near its place in the current set: -2 to +1 on each axis.
    .org $7CB3
func_09_7cb3:
    ld hl, room_vars + $13
    ld a, [hl]
    and $7F
    ld hl, position_set_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_y
    call func_09_7ccd
    ld a, [hl]
    ld e, scripted_object + obj_x
    .assert $ == $7CCD
func_09_7ccd:
    ld b, a
    call func_041a
    and 3
    add b
    sub 2
    ld [de], a
    ret
    .assert $ == $7CD8

position_set_table:
    .dw .set_0, .set_1, .set_2, .set_3, .set_4
.set_0:
    .db $79, $42, $7B, $4E, $7E, $5B, $80, $70, $81, $8A
.set_1:
    .db $00, $38, $6C, $20, $48, $40, $3C, $91, $34, $64
.set_2:
    .db $2C, $7E, $1E, $9E, $50, $6E, $28, $24, $60, $20
.set_3:
    .db $1C, $18, $44, $64, $00, $5C, $68, $70, $74, $34
.set_4:
    .db $E0, $E0, $7B, $4E, $7E, $58, $80, $68, $81, $80
    .assert $ == $7D14

; A fixed object on a blocked cell (id 0x13) that answers one kind of
; strike: six effect records around it, its second animation and a text
; box with text 0x39:sub_id; then it rests and can be struck again.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A; E = the state field throughout.
    .org $4CF4
func_10_4cf4:
    ld e, secondary_object + obj_state
    jr z, .step
    ; Only 0x9A counts, and only at rest: a strike never restarts it.
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    cp $9A
    jr nz, .step
    ld a, [de]
    cp 2
    jr nc, .step
    inc a
    ld [de], a
    ld l, secondary_object + obj_counter
    ld [hl], $32
.step:
    ld a, [de]
    rst $00
    .dw stone_start, func_10_4d27, stone_struck, stone_speaking
    .assert $ == $4D15

; Blocks its cell whatever the maps held, and arms the strike reaction.
stone_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_local_3f
    set 5, [hl]
    call func_2070
    call stone_cell_tile
    jp func_1e30
    .assert $ <= $4D27

    .org $4D27
func_10_4d27:
    ret

; An effect every 8 frames, then the second animation.
stone_struck:
    call func_10_40a7
    jr z, .speak
    ld a, [hl]
    and 7
    ret nz
    ld a, [hl]
    rrca
    rrca
    ld hl, struck_effect_offsets - 2
    rst $10
    ld b, [hl]
    inc l
    ld c, [hl]
    call func_3ac6
    ret nz
    ld [hl], $84
    inc l
    ld [hl], 5
    jp func_2215
.speak:
    ld [hl], $1E
    ld l, secondary_object + obj_state
    ld [hl], 3
    ld a, 1
    jp func_28cf
    .assert $ == $4D52

; (dy, dx) of the effects, by counter / 4 - 2.
struck_effect_offsets:
    .db -7, 5
    .db 6, -1
    .db -4, -6
    .db 2, 7
    .db 0, -6
    .db -1, 2
    .assert $ == $4D5E

; The text box on the 8th frame (A = the count before its step).
stone_speaking:
    call func_10_40a7
    jr nz, .talk
    ld l, secondary_object + obj_state
    ld [hl], 1
    xor a
    jp func_28cf
.talk:
    cp $17
    ret nz
    ld l, secondary_object + obj_sub_id
    ld c, [hl]
    ld b, $39
    jp func_184b
    .assert $ <= $4D76

; Tile 0 for the cell func_2070 has made solid, HL = its collision byte. A
; cell from 0xB0 is no map's: its tile byte would lie in room_vars, and
; nothing is written there, as the tile-change ring refuses it.
    .org $7CC0
stone_cell_tile:
    ld a, l
    cp $B0
    ret nc
    inc h
    ld [hl], $00
    ret
    .assert $ <= $7CD0

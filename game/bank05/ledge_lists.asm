; The ledge tiles by room type, with the one angle in which a player object
; may hop down over each; and the inside-room test of the companions.
    .include "shared_names.inc"
    .bank 5

; Z with A = 0 when the current record (page D) lies at least 7 pixels
; inside the room on both axes, below its largest y and x; else NZ, A = D.
    .org $72A5
func_05_72a5:
    ld h, d
    ld l, obj_y
    ld a, [hl]
    cp $07
    jr c, .outside
    ld hl, room_edge_limits + 3 ; the largest y
    cp [hl]
    jr nc, .outside
    ld h, d
    ld l, obj_x
    ld a, [hl]
    cp $07
    jr c, .outside
    ld hl, room_edge_limits + 2 ; the largest x
    cp [hl]
    jr nc, .outside
    xor a
    ret
.outside:
    ld a, d
    and a
    ret
    .assert $ <= $72C6

; (tile, angle) pairs by room_type, each list ended by a tile 0; room type
; 5 has the end byte of the list of types 3 and 4.
    .org $7C9A
ledge_tile_table:
    .dw .type_0, .type_1, .type_2, .type_3_4, .type_3_4, .type_5
.type_0:
    .db $54, $10, $25, $18, $26, $08, $28, $08, $27, $18, $94, $10, $95, $10, $2A, $00
    .db $9A, $10, $CC, $10, $CD, $10, $CE, $10, $CF, $10, $FE, $10, $FF, $10, $00
.type_1:
    .db $EA, $10, $EB, $10, $54, $10, $00
.type_2:
    .db $00
.type_3_4:
    .db $B0, $10, $B1, $18, $B2, $00, $B3, $08, $05, $00, $06, $10
.type_5:
    .db $00
    .assert $ == $7CDA

; The map subscreen's running step: on the world maps a cursor that steps
; from cell to cell with the place text of its cell on A; on the floor map
; only the close and the floor scroll. The place-text lookup serves the
; destination choice and the pictures too.
    .include "shared_names.inc"
    .bank 2

    .org $6016
; Once a frame: input unless a fade runs, then the sprites.
func_02_6016:
    ld a, [palette_fade_kind]
    and a
    call z, func_02_6020
    jp func_02_63d2         ; the map sprites
    .assert $ == $6020

func_02_6020:
    ld a, [screen_state]
    cp 2
    jr nz, .world
    ld a, [joypad_pressed]
    and $06                 ; B or Select
    jp nz, func_02_4f7b
    call func_02_64eb       ; the blink phase
    jp func_02_62f6         ; the floor scroll
.world:
    call func_1832
    ld hl, map_step_table
    call func_02_582f
    jr c, .move
    ld a, [joypad_pressed]
    bit 0, a
    jr nz, .text
    and $06
    ret z
    jp func_02_4f7b
.text:
    call func_02_609b       ; an unvisited cell ends the step here
    jp func_184b
; A = the step: bit 0 the axis, the rest a signed step of the cell.
.move:
    ld e, a
    sra a
    ld d, a
    ld a, [screen_state]
    rrca
    ld bc, $10F0            ; 16 columns, 16 rows
    jr nc, .grid
    ld bc, $0B70            ; 11 columns, 8 rows
.grid:
    ld hl, map_cursor_cell
    bit 0, e
    jr z, .column
    ld a, [hl]
    and $F0
    add a, d
    and c
    ld e, a
    ld a, [hl]
    and $0F
    jr .moved
.column:
    ld a, [hl]
    and $0F
.column_step:
    add a, d                ; past the last column until one is met
    and $0F
    cp b
    jr nc, .column_step
    ld e, a
    ld a, [hl]
    and $F0
.moved:
    or e
    ld [hl], a
    ld a, $84
    call func_0c74
    jp func_02_612d         ; the cell's pictures
    .assert $ <= $6097

    .org $6097
; Right, Left, Up, Down.
map_step_table:
    .db $02, $FE, $E1, $21
    .assert $ == $609B

; The place text of the cursor cell in BC, the box placed away from the
; cursor. An unvisited cell returns from the caller too.
func_02_609b:
    call func_02_655d
    jr nz, .visited
    pop af
    ret
.visited:
    ld a, [screen_state]
    rrca
    ld c, $80
    jr nc, .half
    ld c, $40
.half:
    ld a, [map_cursor_cell]
    cp c
    ld a, 3                 ; the lower rows for a cell in the upper half
    jr c, .position
    xor a
.position:
    ld [text_box_position], a
    ld a, 9
    ld [text_box_flags], a
    .assert $ == $60BD

; BC = the place text of the cursor cell: a code of the map's table, plain
; (group 3) or a rule. DE kept.
func_02_60bd:
    call func_02_6545
    ld hl, $6A19            ; map_place_text_table, the first map
    jr nc, .table
    ld hl, $6B19            ; the second map's, by row x 11 + column
.table:
    rst $10
    ld a, [hl]
    ld b, 3
    ld c, a
    bit 7, a
    ret z
    and 7
    rst $00
    .dw func_02_60dd, func_02_60ec, func_02_6100, func_02_6108, func_02_6111
    .assert $ == $60DD

; Game flag 0x18: group 0x17's entry of the moment, else 3:0x17.
func_02_60dd:
    ld bc, $0317
    ld a, $18
    call func_30c7
    ret z
    ld b, c
    ld a, [hint_text_entry]
    ld c, a
    ret
    .assert $ <= $60EC

    .org $60EC
; A place of the room table: group 2 once its room was visited, else its
; own text of group 3.
func_02_60ec:
    ld a, c
    rrca
    rrca
    rrca
    and $0F
    ld c, a
    call func_02_611a
    ld b, 2
    ret nz
    ld b, 3
    ld a, [hl]
    and $7F
    ld c, a
    ret
    .assert $ == $6100

; Game flag 0x16.
func_02_6100:
    call func_02_66b0
    ld c, $0B
    ret nz
    inc c
    ret
    .assert $ == $6108

; The companion's text.
func_02_6108:
    .inside $6109
    ld a, [companion_id]
    sub 3
    ld c, a
    ret
    .assert $ <= $6111

    .org $6111
; Room 0xAF of page C8.
func_02_6111:
    call func_02_66b5
    ld c, $2C
    ret nz
    ld c, $21
    ret
    .assert $ == $611A

; C = record of place_room_table: NZ when its room was visited, HL = the
; record's second byte. BC and DE kept.
func_02_611a:
    ld a, c
    ld hl, place_room_table
    rst $18
    ld a, [hl+]
    bit 7, [hl]             ; page C9, else CA
    push hl
    ld l, a
    ld h, high(room_flags) + 2
    jr nz, .page
    inc h
.page:
    bit 4, [hl]
    pop hl
    ret
    .assert $ == $612D

    .org $6C3B
; [room][bit 7: page C9, else CA | the text of group 3 until visited].
place_room_table:
    .db $04, $80 | $13
    .db $1C, $80 | $0F
    .db $39, $80 | $11
    .db $4B, $80 | $0E
    .db $81, $80 | $05
    .db $A7, $80 | $10
    .db $BA, $80 | $2B
    .db $5B, $12
    .db $87, $30
    .db $97, $02
    .assert $ == $6C4F

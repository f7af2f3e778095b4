; Objects on a room cell that flip bits of toggle_flags each time they are
; hit. The bits outlive the room; scripts and the room builder read them.
    .include "shared_names.inc"

    .bank $10

; A visible switch (id 0x03): bit sub_id AND 7 of byte 0, shown as palette
; 2 while set. A = the status, with the flags of OR A.
    .org $44DE
func_10_44de:
    dec a
    jr nz, .not_hit
    ld e, secondary_object + obj_param
    ld a, [de]
    ld hl, toggle_flags
    xor [hl]
    ld [hl], a
    ; Only this record's palette turns: others on the same bit keep theirs.
    ld e, secondary_object + obj_attributes_base
    ld a, [de]
    and 1
    inc a
    ld [de], a
    inc e
    ld [de], a
    ld a, $7E
    jp func_0c74
.not_hit:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    ret nz
    inc a
    ld [de], a
    ; Solid, and the map says tile 0x0A, without redrawing the cell.
    call func_2070
    call switch_cell_tile
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and 7
    ld hl, bit_mask_table
    rst $10
    ld a, [hl]
    inc e
    ld [de], a
    ld hl, toggle_flags
    and [hl]
    ld a, 1
    jr z, .palette
    inc a
.palette:
    ld e, secondary_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    jp func_1e27
    .assert $ <= $4524

; An unseen switch (id 0x05) 6 pixels above its cell: the bits sub_id of
; byte 1, shown by the cell's tile. Any non-zero status counts as a hit.
    .org $4558
func_10_4558:
    jr z, .run
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld hl, toggle_flags + 1
    xor [hl]
    ld [hl], a
    ld h, d
    call func_10_457f
    ld a, $7E
    jp func_0c74
.run:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    ret nz
    inc a
    ld [de], a
    ld e, secondary_object + obj_z
    ld a, $FA
    ld [de], a
    call func_2054
    ld e, secondary_object + obj_local_30
    ld [de], a
    ret
    .assert $ <= $457F

; The cell of the id-0x05 record of page H: tile 0x0B while any of its bits
; is set, else 0x0A. In map group 0 the cell opens for good and the record
; goes.
    .org $457F
func_10_457f:
    ld l, secondary_object + obj_local_30
    ld c, [hl]
    ld a, [map_group]
    and a
    jr z, .opened
    ld l, secondary_object + obj_sub_id
    ld a, [toggle_flags + 1]
    and [hl]
    ld a, $0A
    jr z, .show
    inc a
.show:
    jp func_3a52
.opened:
    ld a, $B0
    call func_3a52
    call unseen_cell_open
    call func_1956
    set 6, [hl]
    jp func_3eba
    .assert $ <= $45A8

; Tile 0x0A for the cell func_2070 has made solid, HL = its collision byte.
; A cell from 0xB0 is no map's: its tile byte would lie in room_vars, and
; nothing is written there, as the tile-change ring refuses it.
    .org $7CD0
switch_cell_tile:
    ld a, l
    cp $B0
    ret nc
    inc h
    ld [hl], $0A
    ret

; Tile byte 0 for cell C, opened for good. A cell from 0xB0, which
; func_3a52 refuses, is no map's: its byte would lie past the map, in
; room_vars from 0xC0, and nothing is written.
unseen_cell_open:
    ld a, c
    cp $B0
    ret nc
    ld h, high(room_tile_map)
    ld l, c
    ld [hl], 0
    ret
    .assert $ <= $7CF0

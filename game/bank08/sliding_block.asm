; Id 0x14, a room tile on the move: it takes the look of the tile on its
; start cell, refills that cell, slides one cell (32 frames of 0.5 pixel)
; or, for some tiles, fast until the cell ahead is solid, and writes its
; tile where it stops (unless it sinks into a listed ground tile).
    .include "shared_names.inc"
    .bank $08

; Dispatch runs these first bytes in the interpreter.
    .org $42E1
func_08_42e1:
    ld e, scripted_object + obj_state
    .assert $ == $42E3
    ld a, [de]
    .assert $ == $42E4
    rst $00
    .dw func_08_42eb, func_08_4337, func_08_4371
    .assert $ == $42EB

; The set-up also runs the first step of a one-cell slide, whatever state
; the table chose.
func_08_42eb:
    call func_239b
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_local_30
    ld c, [hl]
    ld b, high(room_tile_map)
    ld a, [bc]
    inc l
    ld [hl], a              ; local_31: the tile that slides
    call func_22f6
    ld a, 6
    call func_248d
    call sliding_block_lookup
    ld h, d
    ld l, scripted_object + obj_local_34
    ld a, [hl]
    bit 1, a
    jr z, .one_cell
    ld l, scripted_object + obj_state
    ld [hl], 2
.one_cell:
    bit 2, a
    ld a, 1
    call nz, func_25cb
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld l, scripted_object + obj_counter
    ld [hl], $20
    ld l, scripted_object + obj_angle
    ld a, [hl]
    or $80
    ld [shared_angle], a
    call sliding_block_refill
    call func_1e27
    ld a, $71
    call func_0c74
    jr func_08_4337
    .assert $ <= $4337

    .org $4337
func_08_4337:
    call sliding_block_height
    call func_1fdb
    call func_261d
    call func_2387
    ret nz
    .assert $ == $4344
; Where it stops: a listed ground tile takes it (an effect is made there);
; else its tile, if any, is written on the cell it stands on.
sliding_block_finish:
    call func_21e0
    ret c
    call func_2054
    ld h, d
    ld l, scripted_object + obj_local_30
    ld [hl], a
    ld c, a
    ld l, scripted_object + obj_local_33
    ld a, [hl]
    and a
    call nz, func_3a52
    ld h, d
    ld l, scripted_object + obj_local_34
    bit 7, [hl]
    jp z, func_3ad9
    xor a
    ld [freeze_flags], a
    ld a, $4D
    call func_0c74
    jp func_3ad9
    .assert $ <= $4371

    .org $4371
func_08_4371:
    call sliding_block_height
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $46
    call func_1fdb
    call func_261d
    call sliding_block_probe
    ret z
    ld a, $50
    call func_0c74
    jr sliding_block_finish
    .assert $ == $438A

; Z when the collision byte 8 pixels ahead, along the nearest of the four
; directions, is 0.
sliding_block_probe:
    ld e, scripted_object + obj_angle
    call func_26a3
    ld hl, block_probe_offsets
    rst $18
    ld e, scripted_object + obj_y
    ld a, [de]
    add [hl]
    ld b, a
    inc hl
    ld e, scripted_object + obj_x
    ld a, [de]
    add [hl]
    ld c, a
    jp func_14a5
    .assert $ <= $43A2

    .org $43A2
block_probe_offsets:
    .db -8, 0, 0, 8, 8, 0, 0, -8
    .assert $ == $43AA

; In rooms with bit 3 or 4 of their properties the block rides 2 pixels
; up over tile 0x0C.
sliding_block_height:
    ld a, [room_properties]
    and $18
    ret z
    call func_2054
    ld h, high(room_tile_map)
    ld l, a
    ld a, [hl]
    cp $0C
    ld a, $FE
    jr z, .height
    xor a
.height:
    ld e, scripted_object + obj_z
    ld [de], a
    ret
    .assert $ == $43C2

; The start cell gets the room's stored tile back, or local_32 when that
; tile is partly solid.
sliding_block_refill:
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld c, a
    call func_15c6
    jr nc, .queue
    ld e, scripted_object + obj_local_32
    ld a, [de]
.queue:
    jp func_3a52
    .assert $ <= $43D2

; local_32-local_34 from the first row of the group's list whose tile is
; local_31; a tile not listed leaves them as they are.
    .org $43D2
sliding_block_lookup:
    ld a, [map_group]
    ld hl, sliding_block_tile_table
    rst $10
    ld a, [hl]
    rst $10
    ld e, scripted_object + obj_local_31
    ld a, [de]
    ld b, a
.row:
    ld a, [hl+]
    and a
    ret z
    cp b
    jr z, .found
    inc hl
    inc hl
    inc hl
    jr .row
.found:
    ld e, scripted_object + obj_local_32
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $43F5

; By map group, the offset of its list from its own byte; then the lists
; of rows (tile, local_32, local_33, local_34), each ended by 0x00.
sliding_block_tile_table:
    .db $08, $07, $0A, $0A, $09, $08, $3F, $3E
    .db $D6, $04, $9C, $01                      ; groups 0 and 1
    .db $00                                     ; their end, and group 2's empty list
    .db $18, $A0, $1D, $01, $19, $A0, $1D, $01  ; groups 3-5
    .db $1A, $A0, $1D, $01, $1B, $A0, $1D, $01
    .db $1C, $A0, $1D, $01, $2A, $A0, $2A, $01
    .db $2C, $A0, $2C, $01, $2D, $A0, $2D, $01
    .db $10, $A0, $10, $01, $11, $A0, $10, $01
    .db $12, $A0, $10, $01, $13, $0D, $10, $01
    .db $25, $A0, $25, $01, $2F, $8C, $2F, $02
    .db $00
    .assert $ == $443A + 1                      ; groups 6 and 7: the last end byte

; Room layouts into room_tile_map: the layout group of the room (from the
; table of bank 0x04) names the banks and addresses of its index and data;
; small rooms (10 x 8 cells, raw or packed by fill masks) and large rooms
; (16 x 11 cells, packed against a 4 KiB dictionary) each have a decoder.
; Both first copy 176 bytes of the packed stream to room_collision_map,
; which holds that copy until the collision map is derived again.
    .include "shared_names.inc"
    .bank 0

; Decode the current room's layout. Leaves a layout bank mapped.
    .org $3894
func_3894:
    ld hl, room_tile_map
    ld b, $C0
    call func_044b          ; cells a small room does not cover stay 0
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [room_gfx_sets + 4] ; layout group
    add a, a
    add a, a
    ld hl, layout_group_table ; 8 bytes a group
    rst $18
    ld a, [hl+]
    ld c, a                 ; type
    ld a, [hl+]
    ldh [hram_temp + 3], a  ; index (and dictionary) bank
    ld a, [hl+]
    ldh [hram_temp + 4], a  ; index or dictionary address
    ld a, [hl+]
    ldh [hram_temp + 5], a
    ld a, [hl+]
    ldh [hram_temp + 2], a  ; data bank
    ld e, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a                 ; data base
    ld a, e
    ldh [rom_bank_shadow], a
    ld [$2222], a
    push hl
    ld a, c
    rst $00
    .dw func_38e0, func_393e
    .assert $ <= $38CB

; A reference (A = its high byte, L = its low byte): HL = its first byte in
; the dictionary, B = its length, (high >> 4) + 3. D destroyed.
    .org $38CB
func_38cb:
    ld d, a
    and $0F
    ld h, a
    ldh a, [hram_temp + 4]
    add a, l
    ld l, a
    ldh a, [hram_temp + 5]
    adc a, h
    ld h, a
    ld a, d
    swap a
    and $0F
    add a, 3
    ld b, a
    ret
    .assert $ == $38E0

; Large rooms: the index follows the dictionary at + 0x1000, and its words
; are offsets from the data base plus 0x200. Blocks of a flag byte and eight
; items, bit 0 first: a literal cell, or a run of 3-18 cells from the
; dictionary. Decoding ends at the 176th cell, also inside a run or block.
func_38e0:
    ldh a, [hram_temp + 4]
    ld l, a
    ldh a, [hram_temp + 5]
    add a, $10
    ld h, a
    ldh a, [hram_temp + 3]
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [room_layout_index]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    pop de                  ; the data base
    add hl, de
    ld de, -$200
    add hl, de
    call func_39df
    ld de, room_tile_map
.block:
    ld a, [hl+]
    ld c, 8
.item:
    rrca
    ldh [hram_temp + 1], a  ; the flags still to come
    jr c, .reference
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, e
    cp $B0
    ret z
.next:
    ldh a, [hram_temp + 1]
    dec c
    jr nz, .item
    jr .block
.reference:
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    push hl
    push bc
    ld l, b
    call func_38cb
    ldh a, [hram_temp + 3]  ; the dictionary's bank
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld d, high(room_tile_map)
.run:
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, e
    cp $B0
    jr z, .done
    dec b
    jr nz, .run
    pop bc
    pop hl
    jr .next
.done:
    pop bc
    pop hl
    ret
    .assert $ <= $393E

    .org $393E
; Small rooms: a two-byte index entry, a 14-bit offset from the data base
; and the packing in bits 7 (16-cell masks) and 6 (8-cell masks) of its
; second byte; 80 cells, ten to a row from column 0.
func_393e:
    ldh a, [hram_temp + 3]
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 4]
    ld l, a
    ldh a, [hram_temp + 5]
    ld h, a
    ld a, [room_layout_index]
    rst $18
    ld a, [hl+]
    ld c, a
    ld a, [hl]
    ld e, a                 ; the packing, kept by the copy
    and $3F
    ld b, a
    pop hl                  ; the data base
    add hl, bc
    call func_39df
    ld a, e
    ld de, room_tile_map
    add a, a
    jr c, .sixteen
    add a, a
    jr c, .eight
    ld b, 80                ; raw
    jp func_39b6
.sixteen:
    ld a, 5
.group16:
    push af
    call func_3987
    pop af
    dec a
    jr nz, .group16
    ret
.eight:
    ld a, 10
.group8:
    push af
    call func_39aa
    pop af
    dec a
    jr nz, .group8
    ret
    .assert $ <= $3985

; Sixteen cells: two mask bytes (the second kept in FF8A); both 0: sixteen
; literal cells; else a fill byte, then eight cells by each mask.
    .org $3987
func_3987:
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ldh [hram_temp], a
    or c
    jr nz, .masked
    ld b, 16
    jr func_39b6
.masked:
    ld a, [hl+]
    ldh [hram_temp + 1], a  ; fill
    call func_39cb
    ldh a, [hram_temp]
    ld c, a
    jr func_39cb
    .assert $ <= $39A1

; Eight cells: a mask byte; 0: eight literal cells; else a fill byte and
; eight cells by the mask.
    .org $39AA
func_39aa:
    ld a, [hl+]
    and a
    jr z, .literal
    ld c, a
    ld a, [hl+]
    ldh [hram_temp + 1], a  ; fill
    jr func_39cb
.literal:
    ld b, 8
    .assert $ == $39B6
; B literal cells.
func_39b6:
    ld a, [hl+]
    ld [de], a
    inc e
    call func_39c0
    dec b
    jr nz, func_39b6
    ret
    .assert $ == $39C0

; After column 9 the destination goes on at column 0 of the next row.
func_39c0:
    ld a, e
    and $0F
    cp $0A
    ret nz
    ld a, e
    add a, 6
    ld e, a
    ret
    .assert $ == $39CB

; Eight cells by mask C, bit 0 first: a set bit gives the fill byte, a clear
; one the next stream byte.
func_39cb:
    ld b, 8
.cell:
    srl c
    jr c, .fill
    ld a, [hl+]
    jr .put
.fill:
    ldh a, [hram_temp + 1]
.put:
    ld [de], a
    inc e
    call func_39c0
    dec b
    jr nz, .cell
    ret
    .assert $ == $39DF

; 176 bytes of the stream at HL (bank FF8C; a start past 7FFF means the next
; bank) to room_collision_map, following the stream across bank ends.
; HL = the copy, B = 0, DE kept; the last byte's bank stays mapped.
func_39df:
    push de
    bit 7, h
    jr z, .map
    ld a, h
    xor $C0                 ; 8000-BFFF: the same offset in the next bank
    ld h, a
    ldh a, [hram_temp + 2]
    inc a
    ldh [hram_temp + 2], a
.map:
    ldh a, [hram_temp + 2]
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld de, room_collision_map
    ld b, $B0
.copy:
    call func_0764
    ld [de], a
    inc e
    dec b
    jr nz, .copy
    ld hl, room_collision_map
    pop de
    ret
    .assert $ == $3A06

; The layout groups: type (0 large rooms, 1 small rooms), the bank of the
; index (and dictionary), the index's address (small) or the dictionary's
; (large, the index 0x1000 after it), the data bank and the data base.
    .bank 4
    .org $4C4C
layout_group_table:
    .db 1, $16
    .dw $7006
    .db $21
    .dw $4E04
    .db 0
    .db 1, $16
    .dw $7206
    .db $22
    .dw $4B14
    .db 0
    .db 1, $16
    .dw $7406
    .db $23
    .dw $4904
    .db 0
    .db 1, $16
    .dw $7606
    .db $24
    .dw $4561
    .db 0
    .db 1, $16
    .dw $7806
    .db $25
    .dw $4259
    .db 0
    .db 0, $18
    .dw $4000
    .db $25
    .dw $7AA7
    .db 0
    .db 0, $18
    .dw $5200
    .db $26
    .dw $7A93
    .db 0
    .assert $ == $4C84

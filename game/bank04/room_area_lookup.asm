; The area record of the current room: the room table of its map group names
; the area, whose record (or the record of the area variant it points to) is
; copied into the room variables; two sets of rooms of map group 0 take
; records of their own while a game flag is set. Given here: the word table
; of the room tables, the pointer records of areas 0x00-0x1A, the bytes the
; override records share and the five rooms of the companion list. The room
; tables, the other area records, the variant records and the rest of the
; override records are the ROM's.
    .include "shared_names.inc"
    .bank 4

    .org $4C84
; 8 bytes per area. Areas 0x00-0x1A point to four variant records each,
; their blocks in area order from 4F9C; the bytes after the pointer are
; never read.
area_records:
    .db $FF
    .dw $4F9C + $20 * $00
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $01
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $02
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $03
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $04
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $05
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $06
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $07
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $08
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $09
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $0A
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $0B
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $0C
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $0D
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $0E
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $0F
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $10
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $11
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $12
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $13
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $14
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $15
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $16
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $17
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $18
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $19
    .ds 5, 0
    .db $FF
    .dw $4F9C + $20 * $1A
    .ds 5, 0
    .assert $ == $4D5C

; 4 records by area variant. Given: byte 2 (no area graphics list), byte 6
; (layout group 4) and byte 7 (tile animation set 8) of each.
    .org $52FC
block_area_records:
    .org $52FE
    .db $00
    .org $5302
    .db $04, $08
    .org $5306
    .db $00
    .org $530A
    .db $04, $08
    .org $530E
    .db $00
    .org $5312
    .db $04, $08
    .org $5316
    .db $00
    .org $531A
    .db $04, $08

; 4 records by (companion - 0x0A) AND 3. Given: byte 6 (layout group 3) of
; each.
    .org $531C
companion_area_records:
    .org $5322
    .db $03
    .org $532A
    .db $03
    .org $5332
    .db $03
    .org $533A
    .db $03

; 8 words by map group, each a 256-byte room table; the groups share four.
    .org $533C
room_area_table:
    .dw $534C, $544C, $544C, $544C, $554C, $564C, $554C, $564C
    .assert $ == $534C

    .org $6C6D
func_04_6c6d:
    call func_04_6ce6
    jr c, .copy
    call func_04_6d17
    jr c, .copy
    ld a, [map_group]
    ld hl, room_area_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    rst $10
    ld a, [hl]
    ld b, a
    and $80                 ; the list-skip mark
    ldh [hram_temp + 1], a
    ld a, b
    and $7F
    call func_01b7          ; BC = 8 x area
    ld hl, area_records
    add hl, bc
    ld a, [hl]
    inc a
    jr nz, .copy
    inc hl                  ; 0xFF: the record points to four variant records
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [area_variant]
    call func_01b7
    add hl, bc
.copy:
    ld a, [hl]
    and $0F
    cp $0F
    jr nz, .section
    ld a, $FF               ; in no section
.section:
    ld [room_section], a
    ld a, [hl+]
    swap a
    and $0F
    ld [room_type], a
    ld a, [hl+]
    ld [room_properties], a
    ld de, room_gfx_sets
    ld b, 6
.gfx:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .gfx
    ld hl, room_gfx_sets
    ldh a, [hram_temp + 1]
    or [hl]
    ld [hl], a
    ld a, [map_group]
    and a
    ret nz
    ld a, [room_index]
    cp $96
    ret nz
    call func_1956
    bit 7, a
    ret nz
    ld a, $20               ; until its event, room 0x96 shows another list
    ld [room_gfx_sets], a
    ret
    .assert $ <= $6CE6

; Carry and HL = the block record of the area variant while game flag 0x15
; is set and the room is a block room.
    .org $6CE6
func_04_6ce6:
    ld a, $15
    call func_30c7
    ret z
    call func_04_6cff
    ret nc
    ld a, [area_variant]
    ld hl, block_area_records
    call func_01b7
    add hl, bc
.found:
    xor a
    ldh [hram_temp + 1], a
    scf
    ret
    .assert $ == $6CFF

; Carry: map group 0, rooms 0x14-0x17 and 0x24-0x27.
func_04_6cff:
    ld a, [map_group]
    and a
    ret nz
    ld a, [room_index]
    cp $14
    jr c, .none
    sub 4
    cp $30
    ret nc
    .inside $6D11
    and $0F
    cp 4
    ret
.none:
    xor a
    ret
    .assert $ == $6D17

; Carry and HL = the companion's record in the rooms of the companion list
; of map group 0 while game flag 0x16 is set.
func_04_6d17:
    ld a, [map_group]
    and a
    ret nz
    call func_04_6d36
    ret nc
    ld a, $16
    call func_30c7
    ret z
    ld a, [companion_id]
    sub $0A
    and 3
    ld hl, companion_area_records
    call func_01b7
    add hl, bc
    jr func_04_6ce6.found
    .assert $ == $6D36

; Carry, A = the room and HL = its byte when room_index is in the list;
; else A = 0, Z, no carry.
func_04_6d36:
    ld hl, companion_room_list
    ld b, 5
.next:
    ld a, [room_index]
    cp [hl]
    jr z, .found
    inc hl
    dec b
    jr nz, .next
    xor a
    ret
.found:
    scf
    ret
    .assert $ == $6D49

companion_room_list:
    .db $5B, $5C, $6B, $6C, $7B
    .assert $ == $6D4E

; The floor maps of the sections of map groups 4-7 and the section set-up
; that copies the current section into RAM and finds the room on it; beside
; them the two small routines of the room loads: remembering the last place
; and the screen set-up after a load.
;
; Of the tables this listing holds floor_map_header_table with its twelve
; records, the two words of section_room_byte_table and grid 0 of floor_map.
; The room bytes the words point at (4D41-4F40) and grids 1-21 of the floor
; map (4F81-54C0) are game data that these notes do not give.
    .include "shared_names.inc"
    .bank 1

    .org $4CC5
floor_map_header_table:
    .dw floor_map_headers + 8 * 0, floor_map_headers + 8 * 1, floor_map_headers + 8 * 2
    .dw floor_map_headers + 8 * 3, floor_map_headers + 8 * 4, floor_map_headers + 8 * 5
    .dw floor_map_headers + 8 * 6, floor_map_headers + 8 * 7, floor_map_headers + 8 * 8
    .dw floor_map_headers + 8 * 9, floor_map_headers + 8 * 10, floor_map_headers + 8 * 11

; By section: the room flag page of its group, the entrance room, its first
; grid, the number of floors, the map screen's offset and floor bits, and
; two unused bytes.
floor_map_headers:
    .db $C9, $04, $00, 1, $03, $00, 0, 0
    .db $C9, $1C, $01, 1, $03, $03, 0, 0
    .db $C9, $39, $02, 1, $03, $01, 0, 0
    .db $C9, $4B, $03, 2, $02, $00, 0, 0
    .db $C9, $81, $05, 3, $02, $07, 0, 0
    .db $C9, $A7, $08, 1, $03, $01, 0, 0
    .db $C9, $BA, $09, 5, $03, $07, 0, 0
    .db $CA, $5B, $0F, 3, $01, $00, 0, 0
    .db $CA, $87, $12, 2, $02, $00, 0, 0
    .db $CA, $97, $14, 1, $03, $00, 0, 0
    .db $CA, $9D, $15, 1, $03, $00, 0, 0
    .db $CA, $30, $0E, 1, $03, $00, 0, 0
    .assert $ == $4D3D

; The room byte of every room: groups 4 and 6, then 5 and 7.
section_room_byte_table:
    .dw $4D41, $4E41

    .org $4F41
; 8 x 8 room numbers a grid, row by row; 0 where no room is.
floor_map:
    .db $01, 0, 0, 0, 0, 0, 0, 0
    .db 0, 0, 0, 0, 0, 0, 0, 0
    .db 0, 0, 0, $02, $03, 0, 0, 0
    .db 0, 0, $04, $05, $06, 0, 0, 0
    .db 0, 0, 0, $07, $08, 0, 0, 0
    .db 0, 0, 0, 0, 0, 0, 0, 0
    .db 0, 0, 0, 0, 0, 0, 0, 0
    .db 0, 0, 0, 0, 0, 0, 0, 0

; ---------------------------------------------------------------------------
    .org $54C1
; The section set-up, for a room whose properties have bit 3: the section's
; header and floor grids into RAM, the room's floor and grid cell, the
; visited floor and room.
func_01_54c1:
    ld a, 2
    ldh [$70], a            ; SVBK
    call func_01_5516
    jp .section             ; the section looked at in the free room first
.table:
    ld hl, floor_map_header_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld de, section_record
    ld b, 8
.header:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .header
    .assert $ == $54DD
    call func_01_551f
    xor a
    call func_01_553f
    ld de, section_room_grids
    ld a, [section_record + 3] ; floors
    ld c, a
.grid:
    ld b, $40
.cell:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .cell
    dec c
    jr nz, .grid
    ld a, [room_properties]
    bit 5, a
    jr nz, .visited
    jp .found               ; only a room the search found has a floor
.floor:
    ld hl, section_floors_visited
    rst $10
    ld d, h
    ld e, l
    ld a, [section_floor]
    ld hl, $00F8            ; bit_mask_table
    rst $10
    ld a, [de]
    or [hl]
    ld [de], a
.visited:
    xor a
    ldh [$70], a
    jp func_2d24            ; the room is visited
    .assert $ == $5516

func_01_5516:
    ld hl, section_room_grids
    ld bc, $0200
    jp func_0451
    .assert $ == $551F

; The room's floor and cell: the first cell holding room_index, from the
; section's first grid on, up to its last; with none the two are left.
func_01_551f:
    xor a
    call func_01_553f
    ld a, [room_index]
    ld c, 0
.grid:
    ld b, $40
.cell:
    cp [hl]
    inc hl
    jr z, .found
    dec b
    jr nz, .cell
    jp .next                ; the grid count looked at in the free room
.found:
    ld a, c
    ld [section_floor], a
    ld a, $40
    sub b
    ld [section_grid_position], a
    ret
    .assert $ == $553F

; HL = grid A of the section in floor_map.
func_01_553f:
    ld c, a
    ld a, [section_record + 2]
    add a, c
    call func_01ac          ; BC = A x 16
    ld hl, floor_map
    add hl, bc
    add hl, bc
    add hl, bc
    add hl, bc
    ret
    .assert $ == $554F

; ---------------------------------------------------------------------------
    .org $5782
; After a room load: the controlled character's place copied, the status
; bar set up, display preset 2.
func_01_5782:
    call func_1108
    call func_1a5e          ; screen service 0
    ld a, 2
    jp func_02ea
    .assert $ == $578D

; last_map_position: always in groups 0-2, in groups 4 and 5 only inside a
; section, never in groups 3, 6 and 7.
func_01_578d:
    ld a, [map_group]
    cp 3
    jr c, .store
    and 2
    ret nz
    ld a, [room_section]
    cp $FF
    ret z
.store:
    ld hl, last_map_position + 3
    ld a, [section_floor]
    ld [hl-], a
    ld a, [section_grid_position]
    ld [hl-], a
    ld a, [room_index]
    ld [hl-], a
    ld a, [map_group]
    ld [hl], a
    ret
    .assert $ == $57B1

; The set-up's checks, in the free room at the bank's end. The header
; table has words for sections 0-11 alone: a section past it gets no header
; and no floor, only the grids' clear and the room's visited bit. A room
; the search did not find on the section's grids records no floor bit: the
; floor and cell then name no cell that holds it.
    .org $7E9D
func_01_54c1.section:
    ld a, [room_section]
    cp 12
    jp nc, func_01_54c1.visited
    jp func_01_54c1.table
    .assert $ == $7EA8
    .org $7EA8
func_01_54c1.found:
    call func_2d65          ; the room at the floor and cell
    ld hl, room_index
    cp [hl]
    jp nz, func_01_54c1.visited
    ld a, [room_section]
    jp func_01_54c1.floor
    .assert $ == $7EB8
    .org $7EB8
func_01_551f.next:
    inc c
    ld a, [section_record + 3] ; floors
    cp c
    ret z
    ld a, [room_index]
    jp func_01_551f.grid
    .assert $ == $7EC4

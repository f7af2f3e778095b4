; The room variables that a room load derives from the tables of bank 0x04:
; the room's music, and in map group 0 its area byte and so the current
; area; the full refresh also points the layout index at the room. And the
; loader of one tile-map update channel.
    .include "shared_names.inc"
    .bank 0

; room_music from the table of the map group (words at 04:483C, one table
; of 256 rooms each, shared between groups), in group 0 also room_area_byte
; from 04:473C. HL ends just past the last byte read; BC, DE kept; A and F
; as on entry, A = the caller's bank.
    .org $328A
func_328a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [map_group]
    ld hl, room_byte_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    rst $10
    ld a, [hl+]
    ld [room_music], a
    ld a, [map_group]
    and a
    jr nz, .done
    ld hl, group0_room_byte_table
    ld a, [room_index]
    rst $10
    ld a, [hl+]
    ld [room_area_byte], a
.done:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $32BE

; The refresh: the look-up, the layout of the room itself, and in map group
; 0 the current area. A = map_group (NZ) outside group 0, else the area byte
; with the flags of OR A.
    .org $32DC
func_32dc:
    call func_328a
    ld hl, room_index
    ld a, [hl-]
    ld [hl], a              ; room_layout_index
    ld a, [map_group]
    and a
    ret nz
    ld a, [room_area_byte]
.area:
    ld [current_area], a
    or a
    ret
    .assert $ == $32F1

; One channel of a tile animation: HL = the address of a word naming a
; tile_anim_sequence, DE = the channel (3 bytes). The channel gets the
; sequence's first byte (its first delay) and the address of its second.
; HL + 2, DE at the channel's last byte; BC and F kept.
    .org $363F
func_363f:
    push hl
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld [de], a
    inc de
    ld a, l
    ld [de], a
    inc de
    ld a, h
    ld [de], a
    pop hl
    inc hl
    inc hl
    ret
    .assert $ == $364F

; The area bytes of group 0's rooms: only row 0 (rooms 0x00-0x0F) is given
; here, the other rows are the ROM's.
    .bank 4
    .org $473C
group0_room_byte_table:
    .db $18, $18, $18, $1D, $1C, $1C, $1C, $1C, $16, $16, $16, $15, $15, $15, $15, $15

; The music tables by map group: four tables of 256 rooms, groups 1-3, 4
; and 6, and 5 and 7 sharing theirs. (The tables themselves are the rooms'
; data, not given here.)
    .org $483C
room_byte_table:
    .dw $484C, $494C, $494C, $494C, $4A4C, $4B4C, $4A4C, $4B4C

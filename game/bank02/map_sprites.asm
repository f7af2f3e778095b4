; The map subscreens' sprites, drawn every frame after the shadow OAM was
; cleared: on the floor map the section's item icons, the player's marks,
; the arrows and the floor cursor; on the world maps the place picture, the
; blinking origin mark, the cursor and the marks of destinations or items.
; With the section tests the set-up and the scroll use too.
    .include "shared_names.inc"
    .bank 2

    .org $63D2
func_02_63d2:
    ld a, [screen_state]
    cp 2
    jr nz, .world
    call func_02_63fe
    call func_02_64a3
    call func_02_64f9
    call func_02_6521
    call func_02_648a
    jp func_02_646e
.world:
    call func_02_6251       ; the place picture
    call func_02_657d
    call func_02_6590
    ld a, [map_destination_mode]
    and a
    jp nz, func_02_65c0
    jp func_02_6612
    .assert $ == $63FE

; The icons of the section's count and its three item flags.
func_02_63fe:
    call func_02_6443
    ld hl, .count
    call nz, func_0d3a
    call func_02_644d
    ld hl, .first
    call nz, func_0d3a
    call func_02_6456
    ld hl, .second
    call nz, func_0d3a
    call func_02_6462
    ld hl, .third
    jp nz, func_0d3a
    ret
    .assert $ == $6423
.third:
    .db 2, $7E, $10, $00, $03, $7E, $18, $02, $03
.second:
    .db 2, $7E, $28, $04, $01, $7E, $30, $06, $01
.first:
    .db 2, $90, $10, $08, $05, $90, $18, $0A, $05
.count:
    .db 1, $90, $28, $0C, $05
    .assert $ == $6443

; A = the section's item count, Z when 0.
func_02_6443:
    ld a, [room_section]
    ld hl, section_item_counts
    rst $10
    ld a, [hl]
    and a
    ret
    .assert $ == $644D

; The section's bit of the first, second and third item flags: NZ when
; set, A = the masked byte; the last two keep HL.
func_02_644d:
    ld a, [room_section]
    ld hl, section_item_flags
    jp func_0205
    .assert $ == $6456

func_02_6456:
    push hl
    ld a, [room_section]
    ld hl, section_item_flags + 2
    call func_0205
    pop hl
    ret
    .assert $ == $6462

func_02_6462:
    push hl
    ld a, [room_section]
    ld hl, section_item_flags + 4
    call func_0205
    pop hl
    ret
    .assert $ == $646E

; The floor cursor beside the floor shown.
func_02_646e:
    ld a, [map_view_floor]
    add a, a
    add a, a
    add a, a
    ld hl, floor_cursor_list
    .assert $ == $6477
; HL = a list, A = 8 x floors below the top floor's label row: drawn
; there, at x 0.
func_02_6477:
    ld c, a
    push hl
    call section_marker_record
    ld a, [hl]
    pop hl
    add a, c
    ld b, a
    ld c, 0
    jp func_0d3d
    .assert $ == $6485
floor_cursor_list:
    .db 1, $00, $1E, $84, $04
    .assert $ == $648A

; The second flag's mark in the floor list.
func_02_648a:
    call func_02_6456
    ret z
    call section_marker_record
    inc hl
    ld b, [hl]
    ld c, 0
    ld hl, .mark
    jp func_0d3d
    .assert $ <= $649E
    .org $649E
.mark:
    .db 1, $00, $38, $82, $05
    .assert $ == $64A3

; The player's room mark in the window (blink phase 1, while its row is
; shown) and the player's floor mark in the floor list.
func_02_64a3:
    ld a, [map_blink_phase]
    and a
    jr z, .floor
    call func_02_66bb
    ld a, [map_view_row]
    ld e, a
    ld a, b
    sub e
    cp 18
    jr nc, .floor
    inc a
    add a, a
    add a, a
    add a, a
    ld b, a
    ld a, c
    add a, a
    add a, a
    add a, a
    ld c, a
    ld hl, player_room_mark
    call func_0d3d
.floor:
    ld a, [section_record + 3]
    dec a
    ld hl, map_player_floor
    sub [hl]
    add a, a
    add a, a
    add a, a
    ld hl, player_floor_mark
    jp func_02_6477
; HL = the section's record of map_section_marker_table.
section_marker_record:
    ld a, [room_section]
    ld hl, map_section_marker_table
    rst $18
    ret
    .assert $ <= $64E1
    .org $64E1
player_room_mark:
    .db 1, $00, $58, $80, $00
player_floor_mark:
    .db 1, $00, $2C, $80, $00
    .assert $ == $64EB

; The blink phase every 32 frames.
func_02_64eb:
    ld a, [frame_tick]
    and $1F
    ret nz
    ld hl, map_blink_phase
    ld a, [hl]
    xor 1
    ld [hl], a
    ret
    .assert $ == $64F9

; The large mark at the player's room while the view rests, in phase 0.
func_02_64f9:
    ld a, [map_scroll_state]
    ld hl, map_blink_phase
    or [hl]
    ret nz
    ld hl, large_player_mark
    .assert $ == $6504
; HL = a list: drawn where the player's room shows when its floor rests in
; the middle.
func_02_6504:
    ld a, [map_player_cell]
    ld b, a
    and $07
    add a, a
    add a, a
    add a, a
    ld c, a
    ld a, b
    and $F8
    ld b, a
    jp func_0d3d
    .assert $ <= $6518
    .org $6518
large_player_mark:
    .db 2, $34, $54, $88, $04, $34, $5C, $88, $24
    .assert $ == $6521

; The arrows to floors that can be shown, while no scroll runs.
func_02_6521:
    ld a, [map_scroll_state]
    and a
    ret nz
    call func_02_6378       ; a floor above
    ld hl, .up
    call nz, func_0d3a
    call func_02_633f       ; a floor below
    ld hl, .down
    jp nz, func_0d3a
    ret
    .assert $ <= $653B
    .org $653B
.up:
    .db 1, $24, $74, $86, $05
.down:
    .db 1, $7C, $74, $86, $45
    .assert $ == $6545

    .org $657D
; The origin mark: 32 frames shown, 32 hidden.
func_02_657d:
    ld a, [frame_tick]
    and $20
    ret nz
    ld a, [map_origin_cell]
    ld hl, .origin
    jr func_02_65a1
    .assert $ == $658B
.origin:
    .db 1, $06, $08, $0E, $47
    .assert $ == $6590

func_02_6590:
    ld a, [map_cursor_cell]
    ld hl, .cursor
    jr func_02_65a1
    .assert $ == $6598
.cursor:
    .db 2, $0C, $04, $88, $06, $0C, $0C, $88, $26
    .assert $ == $65A1

; A = cell, HL = a list: drawn at the cell of the map shown.
func_02_65a1:
    ld e, a
    ld a, [screen_state]
    rrca
    ld bc, $0810
    jr nc, .offset
    ld bc, $2820
.offset:
    ld a, e
    and $F0
    rrca
    add a, b
    ld b, a
    ld a, e
    and $0F
    add a, a
    add a, a
    add a, a
    add a, c
    ld c, a
    jp func_0d3d
    .assert $ <= $65C0

    .org $65C0
; Kind 5: the animated mark at every visited destination.
func_02_65c0:
    ld hl, .destination
    ld de, loader_scratch
    ld b, 5
    call func_0462
    ld a, [frame_tick]
    and $18                 ; four tiles, 8 frames each
    rrca
    rrca
    ld hl, loader_scratch + 3
    add a, [hl]
    ld [hl], a
    xor a
.record:
    call func_02_65f6       ; HL = record A, C = A
    ld a, [hl]
    and a
    ret z
    call func_02_6560       ; NZ when visited
    jr z, .next
    push bc
    ld a, [hl]
    ld hl, loader_scratch
    call func_02_65a1
    pop bc
.next:
    ld a, c
    inc a
    jr .record
    .assert $ <= $65F1
    .org $65F1
.destination:
    .db 1, $0C, $08, $10, $07
    .assert $ == $65F6

    .org $6612
; Kind 2, the first map: once item 0x4B is owned, the animated mark at the
; place of each of items 0x4C-0x4F neither owned nor placed.
func_02_6612:
    ld hl, item_mark_template
    ld de, loader_scratch
    ld b, 5
    call func_0462
    ld a, [frame_tick]
    and $18
    rrca
    rrca
    ld hl, loader_scratch + 3
    add a, [hl]
    ld [hl], a
    ld a, [screen_state]
    rrca
    ret c
    ld a, $4B
    call func_1717
    ret nc
    ld c, 0
.mark:
    ld a, c
    add $4C
    call func_1717
    jr c, .next
    ld hl, placed_item_bits
    ld a, c
    call func_0205
    jr nz, .next
    call func_196b
    ld a, c
    jr z, .room
    add 4
.room:
    ld hl, map_item_mark_rooms
    rst $10
    ld a, [hl]
    push bc
    ld hl, loader_scratch
    call func_02_65a1
    pop bc
.next:
    inc c
    ld a, c
    cp 4
    jr nz, .mark
    ret
    .assert $ == $6663

; Items 0x4C-0x4F's places; the second four with save_variant_flag.
map_item_mark_rooms:
    .db $B5, $1D, $C2, $F4, $B5, $7E, $A7, $F4
item_mark_template:
    .db 1, $0C, $08, $18, $07
    .assert $ == $6670

    .org $66BB
; B = the map_floor_buffer row of the player's room, C = its column.
func_02_66bb:
    ld a, [section_record + 3]
    dec a
    ld hl, map_player_floor
    sub [hl]
    ld b, a
    add a, a
    add a, a
    add a, b
    add a, a
    add 5
    ld b, a
    ld a, [map_player_cell]
    ld c, a
    rrca
    rrca
    rrca
    and $1F
    add a, b
    ld b, a
    ld a, c
    and 7
    ld c, a
    ret
    .assert $ <= $66E1

    .org $6881
; By section: the OAM y of the top floor's label row and of the second
; flag's floor mark (0: none shows).
map_section_marker_table:
    .db $50, $00, $50, $50, $50, $50, $50, $50, $48, $58, $50, $50
    .db $40, $40, $48, $50, $48, $50, $48, $48, $48, $48, $48, $48
    .assert $ == $6899

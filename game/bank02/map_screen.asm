; The map subscreens (kinds 2 and 5): their frames and the set-up they
; share, the map type and start cell from the last recorded place, the floor
; map's values and its section item count, and the overlay patcher (the
; exchange subscreen uses it too) with its block lists. The running step,
; the destination choice, the pictures, the sprites and the floor map's
; drawing belong to other listings.
    .include "shared_names.inc"
    .bank 2

    .org $5DC2
; A = overlay entry: copies its blocks of tiles and attributes inside the
; page image (WRAM bank 4 mapped).
func_02_5dc2:
    ld hl, map_overlay_table
    rst $10
    ld a, [hl]
    rst $10                 ; each list lies this far from its own byte
.record:
    ld a, [hl+]
    and a
    ret z
    ld b, a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a                 ; the destination
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    push hl
    ld h, a
    ld l, c                 ; the source
    ld a, b
    and $0F
    ld c, a                 ; columns
    xor b
    swap a
    ld b, a                 ; rows
.row:
    push bc
.column:
    ld a, [hl]
    ld [de], a
    set 2, h
    set 2, d
    ld a, [hl+]
    ld [de], a
    inc de
    res 2, h
    res 2, d
    dec c
    jr nz, .column
    pop bc
    ld a, $20
    sub c
    add a, e
    ld e, a
    jr nc, .source
    inc d
.source:
    ld a, $20
    sub c
    rst $10
    dec b
    jr nz, .row
    pop hl
    jr .record
    .assert $ <= $5E03

    .org $5E03
; Kind 5, the destination choice, once per frame.
func_02_5e03:
    call func_047b
    call func_02_5e0c       ; its state
    jp func_02_63d2         ; the map sprites
    .assert $ == $5E0C

    .org $5ED8
; Kind 2, the map, once per frame.
func_02_5ed8:
    call func_047b
    ld a, [map_subscreen_state]
    rst $00
    .dw func_02_5ee3
    .dw func_02_6016        ; the running step
    .assert $ == $5EE3

; The set-up of both kinds, in one frame: the map of the last recorded
; place with its graphics, overlays and shading, or the section's floor
; map; the LCD comes back on at its end.
func_02_5ee3:
    ld a, 4
    ldh [$70], a
    call func_02_5f8d
    ld a, [screen_state]
    push af
    add $0D
    call func_0602
    pop af
    push af
    add 7
    call func_04e7
    pop af
    and a
    jr z, .type_0
    dec a
    jr z, .type_1
    ld a, [room_properties]
    bit 5, a
    ld a, [section_floor]
    jr z, .floor
    ld a, [last_map_position + 3]
.floor:
    ld b, a
    ld a, [section_record + 3]  ; the section's floors
    dec a
    sub b
    ld [map_view_floor], a
    ld b, a
    add a, a
    add a, a
    add a, b
    add a, a
    ld [map_view_row], a
    call func_02_5fe3
    ld a, [room_section]
    add $10
    call func_0602
    call func_02_5fd5
    call func_02_6743       ; the floor column
    call func_02_66e1       ; the floor labels
    call func_02_6791       ; the window shown
    jr .common
.type_0:
    ld a, [companion_id]
    sub $0C
    jr c, .companion
    call func_02_5dc2
.companion:
    ld a, [room_flags + $81]
    bit 7, a
    jr z, .room_81
    ld a, 5
    call func_02_5dc2
.room_81:
    call func_02_66ab
    ld a, 6
    jr .flag_17
.type_1:
    call func_02_66ab
    ld a, 7
.flag_17:
    jr z, .world
    call func_02_5dc2
.world:
    call func_02_6670       ; after the overlays: they are shaded too
    ld a, [map_origin_cell]
    ld [map_cursor_cell], a
    call func_02_612d       ; the cell's pictures
.common:
    xor a
    ldh [$70], a
    call func_02_63d2       ; the map sprites
    xor a
    ldh [camera_x], a
    ldh [camera_y], a
    ld [room_bg_origin], a
    ld [room_bg_origin + 1], a
    ld hl, map_subscreen_state
    inc [hl]
    call func_02_63c9       ; the image to the BG map
    call func_3168
    ld a, 7
    jp func_02ea
    .assert $ <= $5F8D

    .org $5F8D
; map_origin_cell and the map type from the last recorded place.
func_02_5f8d:
    ld hl, last_map_position
    ld a, [hl+]
    ld b, a                 ; the map group
    ld c, [hl]              ; the room
    and a
    jr nz, .not_0
    ld a, c
    cp $C9
    jr nz, .done
    ld c, $40
    jr .done
.not_0:
    cp 2
    jr nz, .not_2
    ld bc, $00C9            ; group 2 is cell 0xC9 of group 0's map
    jr .done
.not_2:
    cp 4
    jr nz, .done
    ld a, [map_group]
    cp 3
    jr nz, .done
    ld a, [room_index]
    cp $98
    jr nz, .done
    ld bc, $0000
.done:
    ld a, c
    ld [map_origin_cell], a
    ld a, b
    ld hl, map_type_table
    rst $10
    ld a, [hl]
    ld [screen_state], a
    ret
    .assert $ <= $5FCB

    .org $5FCD
; By map group: 0 and 1 the world maps, 2 the floor map.
map_type_table:
    .db 0, 1, 0, 0, 2, 2, 2, 2
    .assert $ == $5FD5

; The section's item count under the floor map: tile 0x9A, then the digit.
func_02_5fd5:
    call func_02_6443       ; the count, Z when none
    ret z
    add $90
    .inside $5FDD
    ld hl, menu_bg_map + $225
    ld [hl], $9A
    inc l
    ld [hl], a
    ret
    .assert $ == $5FE3

; The floor map's floors shown, the player's room and floor.
func_02_5fe3:
    ld a, [room_section]
    ld hl, section_floors_visited
    rst $10
    ld b, [hl]
    call func_02_6456       ; the section's second item flag
    jr z, .shown
    ld a, [section_record + 5]
    or b
    ld b, a
.shown:
    ld a, b
    ld [map_shown_floors], a
    ld hl, last_map_position + 2
    ld a, [hl+]
    ld [map_player_cell], a
    ld a, [hl]
    ld [map_player_floor], a
    ld a, [map_group]
    cp 5
    ret nz
    ld a, [room_index]
    cp $9E
    ret nz
    ld a, $13
    ld [map_player_cell], a
    ret
    .assert $ == $6016

    .org $69E2
; Eight lists of blocks [rows << 4 | columns][destination][source], each
; ended by 0; an entry's byte is its list's distance from that byte.
map_overlay_table:
    .db .companion_0c - $, .companion_0d - $ - 1, .level_1 - $ - 2, .level_2 - $ - 3
    .db .level_3 - $, .room_81 - $ - 1, .flag_17_group_0 - $ - 2, .flag_17_group_1 - $ - 3
.companion_0c:
    .db $45
    .dw menu_bg_map + $A8, menu_bg_map + $B6
    .db 0
.companion_0d:
    .db $45
    .dw menu_bg_map + $A8, menu_bg_map + $BB
    .db 0
.level_1:
    .db $2D
    .dw menu_bg_map + $207, menu_bg_map + $213
    .db 0
.level_2:
    .db $2D
    .dw menu_bg_map + $20D, menu_bg_map + $213
.level_3:                   ; no blocks: the end of the list before
    .db 0
.room_81:
    .db $22
    .dw menu_bg_map + $E2, menu_bg_map + $F4
    .db 0
.flag_17_group_0:
    .db $21
    .dw menu_bg_map + $1E4, menu_bg_map + $1FE
    .db $11
    .dw menu_bg_map + $1F0, menu_bg_map + $1FF
    .db 0
.flag_17_group_1:
    .db $21
    .dw menu_bg_map + $168, menu_bg_map + $178
    .db 0
    .assert $ == $6A19      ; the first map's place texts follow

; Watchers of one room cell or of the room's entry (id 0x6B sub_ids 0x06,
; 0x07, 0x08, 0x09, 0x0B): each reacts once, with room-flag bits, tiles,
; sound 0x4D or a new object, and goes. Sub_ids 0x07 and 0x0B take their
; flag mask and cell from their y and x bytes.
    .include "shared_names.inc"
    .bank $09

    .org $62A8
; Tile 0x04 in its cell starts the scene's script.
func_09_62a8:
    call func_23b9
    rst $00
    .dw func_09_62b2, func_09_62c3, func_09_618f
    .assert $ == $62B2

; The script is set but runs only once the tile is there.
func_09_62b2:
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    call func_239b
    ld hl, $66FD
    jp func_24fe
    .assert $ == $62C3

func_09_62c3:
    call func_1432
    cp $04
    ret nz
    call func_239b
    jp func_09_618f
    .assert $ == $62CF

; Room 0x42 in area variant 3 only: y the flag mask, x the cell. It stays
; through the room's reload while the variant changes.
func_09_62cf:
    ld a, [room_index]
    cp $42
    jp nz, func_3ad9
    call func_23b9
    rst $00
    .dw func_09_62e1, func_09_62f9, func_09_630e
    .assert $ == $62E1

func_09_62e1:
    call func_239b
    ld a, [area_variant]
    cp 3
    jp nz, func_3ad9
    call func_1956
    ld e, scripted_object + obj_y
    ld a, [de]
    and [hl]
    jp nz, func_3ad9
    jp func_1e4b
    .assert $ == $62F9

func_09_62f9:
    ld a, [area_variant]
    cp 3
    jp nz, func_3ad9
    ld e, scripted_object + obj_x
    ld a, [de]
    ld h, high(room_tile_map)
    ld l, a
    ld a, [hl]
    cp $9C
    ret nz
    jp func_239b
    .assert $ == $630E

; The variant has changed: once a fade runs, the bits, the two tiles and
; the sound. A full tile ring loses the tile.
func_09_630e:
    ld a, [area_variant]
    cp 3
    ret z
    ld a, [palette_fade_kind]
    and a
    ret z
    call func_1956
    ld e, scripted_object + obj_y
    ld a, [de]
    or [hl]
    ld [hl], a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld c, a
    dec c
    ld a, $09
    call func_3a52
    inc c
    ld a, $BC
    call func_3a52
    jr func_09_633d
    .assert $ == $6333

; Sound 0x4D when the room was entered going up, once it is in play.
func_09_6333:
    call func_268f
    ld a, [transition_direction]
    and a
    jp nz, func_3ad9
    .assert $ == func_09_633d

    .org $6345
; Marks its cell; when a tile action there clears the mark, a secondary
; object 0x01 (sub_id 0x0E) goes off the way the character faces. A record
; of param 0 stays away once the room's item is taken.
func_09_6345:
    call func_23b9
    jr nz, .watch
    call func_239b
    ld e, scripted_object + obj_param
    ld a, [de]
    and a
    jr nz, .mark
    call func_1956
    bit 5, a
    jp nz, func_3ad9
.mark:
    call func_2054
    ld [marked_cell], a
.watch:
    ld a, [marked_cell]
    inc a
    ret nz
    call func_3ea7
    ret nz
    ld [hl], $01
    inc l
    ld [hl], $0E
    inc l
    ld [hl], $01
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    ld l, secondary_object + obj_angle
    ld [hl], a
    call func_21fd
    jp func_3ad9
    .assert $ == func_09_6381

    .org $639E
; x the flag mask, y the cell: the cell's tile when the room is first in
; play is the one watched; a change sets the bits, a scroll or room change
; ends the watch with nothing set.
func_09_639e:
    call func_23b9
    jr nz, .watch
    call func_268f
    call func_1956
    ld e, scripted_object + obj_x
    ld a, [de]
    and [hl]
    jp nz, func_3ad9
    ld e, scripted_object + obj_y
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    ld e, scripted_object + obj_param
    ld [de], a
    call func_239b
.watch:
    ld a, [screen_transition]
    bit 0, a
    jp z, func_3ad9
    ld e, scripted_object + obj_y
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ld e, scripted_object + obj_param
    ld a, [de]
    cp [hl]
    ret z
    call func_1956
    ld e, scripted_object + obj_x
    ld a, [de]
    or [hl]
    ld [hl], a
    jp func_3ad9
    .assert $ <= $63DF

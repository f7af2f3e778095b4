; The floor map's scrolling: Up and Down move the view to the next floor
; that is drawn, one tile row a frame; and the copy of the map image to the
; BG map.
    .include "shared_names.inc"
    .bank 2

    .org $62F6
; Once a frame on the floor map: idle or scrolling.
func_02_62f6:
    ld a, [map_scroll_state]
    rst $00
    .dw func_02_62fe, func_02_63ac
    .assert $ == $62FE

; Down before Up, with the menus' auto-repeat: a scroll of 10 rows a floor
; to the next floor drawn that way.
func_02_62fe:
    call func_0294
    bit 7, a
    jr z, .up
    call func_02_633f       ; Up is not looked at
    jr .start
.up:
    bit 6, a
    ret z
    call func_02_6378
.start:
    ret z
    ld c, a
    ld a, b
    ld [map_scroll_direction], a
    ld hl, map_view_floor
    and a
    ld a, c
    jr nz, .down
    cpl
    inc a
.down:
    add a, [hl]
    ld [hl], a
    ld a, c
    add a, a
    add a, a
    add a, c
    add a, a
    inc a                   ; one frame more than rows
    ld [map_scroll_frames], a
    ld a, 1
    ld [map_scroll_state], a
    ld a, $84
    jp func_0c74
    .assert $ <= $633F

    .org $633F
; A = floors to the next floor drawn below the one shown, NZ; none: A = 0,
; Z. B = 1. DE kept.
func_02_633f:
    ld b, 1
    ld a, [section_record + 3]
    dec a
    ld hl, map_view_floor
    sub [hl]                ; the shown floor's number
    ret z
    ld c, a
    call func_02_6462
    ld a, 1
    ret nz                  ; with the third flag every floor counts
    ld b, a
.floor:
    ld a, c
    sub b
    jr c, .none
    ld hl, map_shown_floors
    call func_0205
    jr nz, .found
    inc b
    jr .floor
.found:
    ld a, b
    ld b, 1
    and a
    ret
.none:
    ld b, 1
    xor a
    ret
    .assert $ <= $6378

    .org $6378
; The same above, B = 0.
func_02_6378:
    ld b, 0
    ld a, [map_view_floor]
    and a
    ret z
    call func_02_6462
    ld a, 1
    ret nz
    ld a, [section_record + 3]
    dec a
    ld hl, map_view_floor
    sub [hl]
    ld c, a
.floor:
    inc b
    ld a, [map_view_floor]
    cp b
    jr c, .none
    ld a, c
    add a, b
    ld hl, map_shown_floors
    call func_0205
    jr z, .floor
    ld a, b
    ld b, 0
    and a
    ret
.none:
    ld b, 0
    xor a
    ret
    .assert $ <= $63AC

    .org $63AC
; A row a frame; the last frame only ends the scroll.
func_02_63ac:
    ld hl, map_scroll_frames
    dec [hl]
    jr nz, .move
    ld hl, map_scroll_state
    ld [hl], 0
    ret
.move:
    ld hl, map_view_row
    ld a, [map_scroll_direction]
    and a
    ld a, [hl]
    jr z, .up
    inc a
    inc a
.up:
    dec a
    ld [hl], a
    call func_02_6791       ; the window shown
    .assert $ == $63C9

; The map image to the BG map (copy group 0x0A).
func_02_63c9:
    xor a
    ld [hud_refresh_flags], a
    ld a, $0A
    jp func_05b6
    .assert $ == $63D2

; Stand-ins for the room map steps of bank 0x04, the go-to-room and the
; room graphics: the background-map image of the room is not built, and
; only the room variables that the go-to-room is given are set.
    .include "shared_names.inc"
    .bank 0

    .org $3663
; The bit of value A in bank 0x04's list: B = that test's A, C = its flags;
; the caller's bank comes back.
func_3663:
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    call $66CC              ; func_04_66cc
    push af
    pop bc
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $367B

    .org $3A06
; The caller's bank and SVBK come back.
func_3a06:
    ret

; Go to a room at once: area_variant = A AND 3, map_group = B, room_index =
; C; the room itself is not loaded.
    .org $369B
func_369b:
    and 3
    ld [area_variant], a
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    ret

; The room's graphics: only loaded_gfx_sets bytes 0, 1 and 3 follow
; room_gfx_sets bytes 0, 2 and 5; no graphics or palettes are loaded.
    .org $3737
func_3737:
    ld a, [room_gfx_sets]
    ld [loaded_gfx_sets], a
    ld a, [room_gfx_sets + 2]
    ld [loaded_gfx_sets + 1], a
    ld a, [room_gfx_sets + 5]
    ld [loaded_gfx_sets + 3], a
    ret
    .assert $ <= $376C

; An entry of the area graphics list: nothing when room_gfx_sets is 0 or
; loaded; else the entry at transition_tile_pos in bank 0x04 is taken as
; one byte, the pointer moves past it, and carry is bit 7 of that byte (more
; entries follow). No graphics are decoded.
    .org $376C
func_376c:
    ld a, [room_gfx_sets]
    and a
    ret z
    ld hl, loaded_gfx_sets
    cp [hl]
    ret z
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld hl, transition_tile_pos
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld c, [hl]
    inc hl
    ld a, l
    ld [transition_tile_pos], a
    ld a, h
    ld [transition_tile_pos + 1], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    rla
    ret
    .assert $ <= $379C

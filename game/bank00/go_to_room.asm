; Putting a room's picture together: going to a room at once, the room's
; graphics, palettes and area graphics list (whole, or an entry a frame
; while the picture stays on), the first entry of any list, the room map
; steps of bank 0x04, and two small services of the same block.
    .include "shared_names.inc"
    .bank 0

; Whether value A's bit is set in the bit set of bank 0x04's list at C64A:
; B = the test's A, C = its flags (bit 7 Z, bit 4 carry). A and F as on
; entry, A = the caller's bank.
    .org $3663
func_3663:
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    call func_04_66cc       ; the bit of value A
    push af
    pop bc
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $367B

; The VRAM address of every second tile row of the background map: the top
; row of each 16-pixel row of cells.
bg_map_row_table:
    .dw $9800, $9840, $9880, $98C0, $9900, $9940, $9980, $99C0
    .dw $9A00, $9A40, $9A80, $9AC0, $9B00, $9B40, $9B80, $9BC0
    .assert $ == $369B

; Go to room C of map group B with area variant A (bits 0-1) at once: its
; variables, area record, graphics, maps and background-map image. The
; collision map is not derived: room_collision_map keeps the layout's
; stream copy. The caller's bank comes back, SVBK = 0.
func_369b:
    and 3
    ld [area_variant], a
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    call func_32dc
    call func_381a
    call func_3737
    call func_3836
    jp func_3a06
    .assert $ == $36B7

; Start loading list A (bit 7 ignored) an entry a frame: transition_tile_pos
; = the list's address in bank 0x04.
    .org $3716
func_3716:
    and $7F
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ld hl, area_gfx_list_table
    rst $18
    ld a, [hl+]
    ld [transition_tile_pos], a
    ld a, [hl]
    ld [transition_tile_pos + 1], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3737

; The room's graphics group, palette header, whole area graphics list and
; tile animation, noted in loaded_gfx_sets (the tileset byte is the map
; rebuild's). The LCD is off: each entry reaches VRAM at once. A and F as
; on entry, A = the caller's bank.
func_3737:
    ldh a, [rom_bank_shadow]
    push af
    ld a, [room_gfx_sets + 1]
    call func_0602
    ld a, [room_gfx_sets + 2]
    call func_04e7
    call func_37b9
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_574c       ; the room's tile animation
    ld a, [room_gfx_sets]
    ld [loaded_gfx_sets], a ; all eight bits
    ld a, [room_gfx_sets + 2]
    ld [loaded_gfx_sets + 1], a
    ld a, [room_gfx_sets + 5]
    ld [loaded_gfx_sets + 3], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $376C

; The next entry of the list being loaded: carry while more follow; carry
; clear, and nothing loaded, with no list or with the list loaded already.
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
    call func_37d4
    ld c, a
    ld a, l
    ld [transition_tile_pos], a
    ld a, h
    ld [transition_tile_pos + 1], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    add a, a                ; carry: another entry follows
    ret
    .assert $ <= $379C

; The first entry of list A (A whole), whatever follows it.
    .org $379C
func_379c:
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ld hl, area_gfx_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_37d4
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $37B9

; The whole list of room_gfx_sets (number 0: none). Leaves bank 0x04 mapped.
func_37b9:
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [room_gfx_sets]
    and $7F
    ret z
    ld hl, area_gfx_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.entry:
    call func_37d4
    add a, a
    jr c, .entry
    ret
    .assert $ == $37D4

; The background-map image of the room and its room-specific set-up, in
; bank 0x04. SVBK and the caller's bank come back.
    .org $3A06
func_3a06:
    ldh a, [$70]
    ld c, a
    ldh a, [rom_bank_shadow]
    ld b, a
    push bc
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_6ae4       ; background-map image in WRAM bank 3
    call func_04_66ef       ; room-specific set-up
    pop bc
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ldh [$70], a
    ret
    .assert $ == $3A25

; The area graphics lists by number, 41 words in bank 0x04. Only the words
; of lists 0 and 1, which share one list, are given here; the others and the
; lists themselves are the ROM's.
    .bank 4
    .org $595E
area_gfx_list_table:
    .dw $5828, $5828

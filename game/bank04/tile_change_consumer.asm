; The room's background-map picture in WRAM bank 3, drawn from the room tile
; map through the metatile records, and kept in step with it: the queued
; tile changes reach the picture and, by VBlank cell jobs, the BG map, up to
; four a frame and none while a room change runs; and cells drawn from
; halves of two metatiles, in the BG map only.
    .include "shared_names.inc"
    .bank 4

bg_map_rows             equ $367B   ; bg_map_row_table of the home bank: 16 words, 9800 + 0x40 k
cell_job_code           equ $0A65   ; in vblank_job_codes
combined_record         equ loader_scratch + 8

    .org $6AE4
; Rows 0-21 of both picture planes from the 176 cells; ends with SVBK 3.
func_04_6ae4:
    ld a, 3
    ldh [$70], a
    ld bc, room_tile_map
    ld de, room_bg_tiles
.cell:
    ld a, [bc]
    push bc
    call func_3a4a
    push de
    call func_04_6b16
    pop de
    push de
    set 2, d                ; the attribute plane, 0x400 higher
    call func_04_6b16
    pop de
    inc e
    inc e
    pop bc
    inc c
    ld a, c
    and $0F
    jr nz, .cell
    ld a, $20               ; past the row's lower tile row
    call func_0068
    ld a, c
    cp $B0
    jr nz, .cell
    ret
    .assert $ <= $6B16

    .org $6B16
; The 4 bytes at HL to a cell at DE: DE, DE+1, DE+0x20, DE+0x21.
func_04_6b16:
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld a, e
    add a, $1F
    ld e, a
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ret
    .assert $ == $6B25

; Up to four queued tile changes, none while a room change runs (bits 1-3
; of screen_transition); SVBK 0 after them.
func_04_6b25:
    ld a, [screen_transition]
    and $0E
    ret nz
    ld b, 4
.change:
    push bc
    call func_04_6b39
    pop bc
    dec b
    jr nz, .change
    xor a
    ldh [$70], a
    ret
    .assert $ == $6B39

; The oldest queued change into the picture and a cell job; nothing when
; the ring is empty, or when the VBlank job queue lacks room for the job
; (the change then waits in the ring). A change at a cell past the
; picture's 176 is taken from the ring and dropped.
func_04_6b39:
    jp .room                ; the queue looked at in the free room first
.take:
    ld a, [hl+]
    cp [hl]
    ret z
    inc a
    and $1F
    ld [tile_change_ring_indices], a
    add a, a
    add a, low(tile_change_ring)
    ld l, a
    ld h, high(tile_change_ring)
    ld a, 2
    ldh [$70], a
    ld a, [hl+]
    ld b, a                 ; the metatile
    ld a, [hl]
    call .cell              ; the cell looked at in the free room
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    call func_04_6b7c
    ld a, b
    call func_3a4a
    push de
    call func_04_6b16
    pop de
    ld a, d
    or 4
    ld d, a
    call func_04_6b16
    ld bc, -8               ; back to the record
    add hl, bc
    ldh a, [hram_temp + 2]
    call func_04_6c17
    pop af
    .inside $6B7A
    ldh [$70], a
    .assert $ == $6B7B
    ret

; DE = HL = the picture address of cell C's top-left tile.
func_04_6b7c:
    ld a, c
    swap a
    and $0F
    ld hl, bg_image_row_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, c
    and $0F
    add a, a
    rst $10
    ld d, h
    ld e, l
    ret
    .assert $ == $6B90

; The picture address of cell row r.
bg_image_row_table:
    .dw $D800, $D840, $D880, $D8C0, $D900, $D940, $D980, $D9C0
    .dw $DA00, $DA40, $DA80
    .assert $ == $6BA6

; A cell job for cell 0xFF8C made of the metatile 0xFF8F with one half,
; chosen by mode A bits 0-1, taken from the metatile 0xFF8E; SVBK kept.
func_04_6ba6:
    ldh [hram_temp + 1], a
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    ldh a, [hram_temp + 5]  ; the base
    call func_3a4a
    ld de, combined_record
    ld b, 8
.base:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .base
    ldh a, [hram_temp + 4]  ; the second
    call func_3a4a
    ldh a, [hram_temp + 1]
    ld de, combined_record
    rra
    jr c, .columns
    rra
    jr c, .bottom
    inc hl                  ; top row from its bottom row
    inc hl
    jr .rows
.bottom:
    inc e                   ; bottom row from its top row
    inc e
.rows:
    call func_04_6be6
    inc hl
    inc hl
    inc e
    inc e
    call func_04_6be6
    jr .job
    .assert $ <= $6BE6

    .org $6BE6
; 2 bytes from HL to DE; both advance by 2.
func_04_6be6:
    ld a, [hl+]
    ld [de], a
    inc de
    ld a, [hl+]
    ld [de], a
    inc de
    ret
    .assert $ == $6BED

func_04_6ba6.columns:
    rra
    jr c, .left
    inc e                   ; right column from its left column
    jr .both
.left:
    inc hl                  ; left column from its right column
.both:
    call func_04_6c02
    inc hl
    inc e
    call func_04_6c02
    jr func_04_6ba6.job
    .assert $ <= $6C02

    .org $6C02
; (DE) = (HL), (DE+2) = (HL+2); both advance by 3.
func_04_6c02:
    ld a, [hl+]
    ld [de], a
    inc de
    inc hl
    inc de
    ld a, [hl+]
    ld [de], a
    inc de
    ret
    .assert $ == $6C0B

func_04_6ba6.job:
    ldh a, [hram_temp + 2]
    ld hl, combined_record
    call func_04_6c17
    pop af
    ldh [$70], a
    ret
    .assert $ == $6C17

; A cell job for cell A with the metatile record at HL; none when the job
; would run past the queue's 128 bytes.
func_04_6c17:
    push hl
    call func_04_6c47
    jp .room                ; the queue looked at in the free room first
.queue:
    ldh a, [vblank_job_end]
    ld l, a
    ld h, high(vblank_job_queue)
    ld a, [cell_job_code]
    ld [hl+], a
    ld [hl], e
    inc l
    ld [hl], d
    inc l
    ld d, h
    ld e, l
    pop hl
    ld b, 2                 ; tiles, then attributes
.half:
    call func_04_6c40
    ld a, c
    ld [de], a
    inc e
    call func_04_6c40
    dec b
    jr nz, .half
    ld a, e
    ldh [vblank_job_end], a
    ret
    .assert $ == $6C40

; 2 bytes from HL to DE; HL advances by 2, E alone.
func_04_6c40:
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ret
    .assert $ == $6C47

; DE = the BG-map address of cell A's top-left tile at the picture's origin
; room_bg_origin (y, x; their low nibbles ignored), wrapping in the map; A = E.
func_04_6c47:
    ld b, a
    ld a, [room_bg_origin + 1]
    swap a
    add a, b                ; low nibble: origin column + column
    add a, a
    and $1F
    ld c, a
    ld a, [room_bg_origin]
    and $F0
    ld e, a
    ld a, b
    and $F0
    add a, e
    swap a
    and $0F
    ld hl, bg_map_rows
    rst $18
    ld a, [hl+]
    ld d, [hl]
    add a, c
    ld e, a
    ret
    .assert $ <= $6C6D

; The room left in the VBlank job queue, in the free room at the bank's end:
; a cell job takes 13 bytes.
    .org $7F91
func_04_6b39.room:
    ldh a, [vblank_job_end]
    cp $80 - 12
    ret nc
    ld hl, tile_change_ring_indices
    jp func_04_6b39.take
    .assert $ == $7F9C
    .org $7F9C
func_04_6c17.room:
    add a, $20
    ld c, a                 ; the bottom row's low byte
    ldh a, [vblank_job_end]
    cp $80 - 12
    jp c, func_04_6c17.queue
    pop hl
    ret
    .assert $ == $7FA8

    .org $7FB8
; The picture has rows 0-10 alone: a cell from 0xB0 on has no row in
; bg_image_row_table, and its change leaves the consumer without a write.
func_04_6b39.cell:
    cp $B0
    jr nc, .off_the_picture
    ld c, a                 ; the cell
    ldh [hram_temp + 2], a
    ret
.off_the_picture:
    pop hl                  ; this call's return: back to the consumer's caller
    ret
    .assert $ == $7FC2

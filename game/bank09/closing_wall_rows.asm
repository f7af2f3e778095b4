; The walls that close in on rooms 0xC5 and 0xC6 of group 4: the room set-up
; that keeps the walls' rows for later and draws them at the step reached,
; and the wall-row routines the walls' controller calls at every step.
    .include "shared_names.inc"
    .bank $09

    .org $537E
; Collision of the walls at the step reached: bits are only ever added.
func_09_537e:
    call closing_wall_drawn_step
    and a
    ret z
    srl a
    jr c, .odd
    swap a
    push af
    ld l, a
    ld a, $0F
    call func_09_53bb
    pop af
    cpl
    add a, $A1              ; row 10 - k
    ld l, a
    ld a, $0F
    jp func_09_53bb
; Half a cell on: the top wall's lower half, the bottom wall's upper one.
.odd:
    inc a
    swap a
    push af
    ld l, a
    ld a, $0C
    call func_09_53bb
    pop af
    cpl
    add a, $A1
    ld l, a
    ld a, $03
    jp func_09_53bb
    .assert $ <= $53AE

    .org $53BB
; OR A into the sixteen collision bytes of the row at L.
func_09_53bb:
    ld h, high(room_collision_map)
    ld b, $10
    ld c, a
.byte:
    ld a, [hl]
    or c
    ld [hl+], a
    dec b
    jr nz, .byte
    ret
    .assert $ == $53C7

; Wall cells in the tile map, once a wall has moved a whole cell.
func_09_53c7:
    call closing_wall_drawn_step
    and a
    ret z
    bit 0, a
    ret nz
    add a, a
    add a, a
    add a, a
    push af
    ld l, a
    ld a, $B0
    call func_09_53e7
    pop af
    cpl
    add a, $A1
    ld l, a
    ld a, $B2
    jp func_09_53e7
    .assert $ <= $53E7

    .org $53E7
func_09_53e7:
    ld h, high(room_tile_map)
    ld b, $10
.cell:
    ld [hl+], a
    dec b
    jr nz, .cell
    ret
    .assert $ == $53F0

; The room's set-up: the rows of the walls as built are always kept, so the
; store holds them in their starting place whatever the step.
func_09_53f0:
    call func_09_537e
    call func_09_53c7
    ld hl, room_bg_tiles
    ld de, wall_row_store
    call func_09_5440
    ld de, wall_row_store + $20
    call func_09_5440
    ld hl, room_bg_attributes
    ld de, wall_row_store + $400
    call func_09_5440
    ld de, wall_row_store + $420
    call func_09_5440
    ld hl, room_bg_tiles + $280
    ld de, wall_row_store + $40
    call func_09_5440
    ld de, wall_row_store + $60
    call func_09_5440
    ld hl, room_bg_attributes + $280
    ld de, wall_row_store + $440
    call func_09_5440
    ld de, wall_row_store + $460
    call func_09_5440
    jp func_09_545a
    .assert $ <= $5440

    .org $5440
; 32 bytes from HL in WRAM bank 3 to DE in bank 2; HL ends after them, so
; the next row of the image follows. SVBK is left at 2.
func_09_5440:
    ld a, 3
    ldh [$70], a
    push de
    ld de, wram_bounce_buffer
    ld b, $20
    call func_0462
    pop de
    ld a, 2
    ldh [$70], a
    jp wall_row_bounce_out
    .assert $ <= $545A

    .org $545A
; The stored walls into the image at the step reached, and the rows
; outside them emptied.
func_09_545a:
    ld a, [closing_wall_step]
    and a
    ret z
    push de
    push hl
    ld hl, wall_top_row_table
    call .row_address
    ld hl, wall_row_store
    call .move
    ld hl, wall_bottom_row_table
    call .row_address
    ld hl, wall_row_store + $40
    call .move
    ld hl, wall_top_row_table
    call .row_address
    ld a, d
    add a, 4
    ld d, a
    ld hl, wall_row_store + $400
    call .move
    ld hl, wall_bottom_row_table
    call .row_address
    ld a, d
    add a, 4
    ld d, a
    ld hl, wall_row_store + $440
    call .move
    ld a, 3
    ldh [$70], a
    ld hl, room_bg_tiles
    ld a, $80
    call func_09_552a
    ld hl, room_bg_attributes
    ld a, $0B
    call func_09_552a
    call closing_wall_drawn_step
    ld c, a
    ld a, $16
    sub c
    ld c, $20
    call func_019d
    ld de, room_bg_tiles
    add hl, de
    push hl
    ld a, $80
    call func_09_552a
    pop hl
    ld a, h
    add a, 4
    ld h, a
    ld a, $0B
    call func_09_552a
    xor a
    ldh [$70], a
    pop hl
    pop de
    ret
; DE = word n of the table at HL.
.row_address:
    call closing_wall_drawn_step
    add a, a
    add a, l
    ld l, a
    jr nc, .no_carry
    inc h
.no_carry:
    ld a, [hl+]
    ld e, a
    ld d, [hl]
    ret
; Two rows from the store at HL to DE in the image, through the buffer.
.move:
    push de
    ld de, wram_bounce_buffer
    ld bc, $4002
    call func_09_553a
    pop de
    ld hl, wram_bounce_buffer
    ld bc, $4003
    jp func_09_553a
; The second half of the row copy of the set-up.
wall_row_bounce_out:
    push hl
    ld hl, wram_bounce_buffer
    ld b, $20
    call func_0462
    pop hl
    ret
; The step the walls are drawn at. The rows end at step 9, and the byte is
; a room variable other rooms use too: a larger step is drawn as 9.
closing_wall_drawn_step:
    ld a, [closing_wall_step]
    cp 10
    ret c
    ld a, 9
    ret
    .assert $ <= $5508

    .org $552A
; A into n rows of 32 bytes from HL, in the bank mapped.
func_09_552a:
    ld c, a
    call closing_wall_drawn_step
    ld b, a
.row:
    ld e, $20
.byte:
    ld a, c
    ld [hl+], a
    dec e
    jr nz, .byte
    dec b
    jr nz, .row
    ret
    .assert $ == $553A

func_09_553a:
    ld a, c
    ldh [$70], a
    call func_0462
    xor a
    ldh [$70], a
    ret
    .assert $ == $5544

; Tile row n, and tile row 20 - n, of the image, for n = 0-9.
wall_top_row_table:
    .dw $D800, $D820, $D840, $D860, $D880, $D8A0, $D8C0, $D8E0, $D900, $D920
wall_bottom_row_table:
    .dw $DA80, $DA60, $DA40, $DA20, $DA00, $D9E0, $D9C0, $D9A0, $D980, $D960
    .assert $ == $556C

; Room-object service 5: a random cell on which the room loader can place a
; new object, inside the room's candidate area, not taken by an object of
; this load, away from where the player comes in and, unless the placement
; record says otherwise, on free floor. At most 63 candidates; carry = none.
    .include "shared_names.inc"
    .bank $10

; Carry clear, A = 0 and C = random_free_cell when a cell is found.
    .org $6064
func_10_6064:
    ld a, $40
    ld [random_cell_tries], a
.candidate:
    ld hl, random_cell_tries
    dec [hl]
    scf
    ret z
    call random_cell_first
    call entry_zone_test
    jr c, .candidate
    ldh a, [hram_temp + 1]  ; the placement record's flags: bit 2 skips the floor
    bit 2, a
    jr nz, .found
    call floor_test
    jr c, .candidate
.found:
    ld hl, random_free_cell
    ld c, [hl]
    xor a
    ret
    .assert $ <= $608A

; Cell C rejected (carry) unless its collision byte is 0 and its tile is not
; listed for the room's type.
    .org $608A
floor_test:
    ld h, high(room_collision_map)
    ld l, c
    ld a, [hl]
    and a
    scf
    ret nz
    inc h                   ; room_tile_map
    ld a, [hl]
    ld hl, unsuitable_tile_table
    jp func_1ddd            ; carry when listed
    .assert $ <= $609C

; Cell C rejected (carry) inside the strip or square where the player comes
; in: the rectangle of the transition's direction during a screen
; transition, else the 5 x 5 cells around the warp destination, or the
; rectangle of direction 0 when there is none.
    .org $609C
entry_zone_test:
    ld a, [screen_transition]
    bit 3, a
    jr z, .no_transition
    ld a, [transition_direction]
.rectangle:
    add a, a                ; bit 7 of the direction is lost here
    ld hl, entry_zone_rect_table
    ld b, a
    ld a, [map_group]
    bit 2, a
    jr z, .table
    ld hl, entry_zone_rect_table + $10
.table:
    ld a, b
    rst $18                 ; HL += 2 x A: four bytes an entry
    ld a, c
    swap a
    and $0F
    cp [hl]                 ; first row
    ret c
    inc hl
    cp [hl]                 ; row end
    ccf
    ret c
    inc hl
    ld a, c
    and $0F
    cp [hl]                 ; first column
    ret c
    inc hl
    cp [hl]                 ; column end
    ccf
    ret
    .assert $ <= $60D0

    .org $60D0
; [first row][row end][first column][column end] by direction, the ends
; exclusive: map groups 0-3, then 4-7.
entry_zone_rect_table:
    .db $00, $05, $00, $0A
    .db $00, $08, $03, $0A
    .db $03, $08, $00, $0A
    .db $00, $08, $00, $07
    .db $01, $08, $01, $0E
    .db $01, $0A, $03, $0E
    .db $03, $0A, $01, $0E
    .db $01, $0A, $01, $0B
    .assert $ == $60F0

entry_zone_test.no_transition:
    xor a
    ld [transition_direction], a
    ld a, [warp_dest_position]
    cp $F0
    jr nc, .none
    ld b, a
    ld a, c
    and $0F
    ld l, a
    ld a, b
    and $0F
    sub l
    call func_10_6121
    cp 3
    ret nc                  ; three columns or more apart
    ld a, c
    swap a
    and $0F
    ld l, a
    ld a, b
    swap a
    and $0F
    sub l
    call func_10_6121
    cp 3                    ; carry: within two rows as well
    ret
.none:
    xor a
    jr entry_zone_test.rectangle
    .assert $ <= $6121

; A = |A| as a signed byte.
    .org $6121
func_10_6121:
    bit 7, a
    ret z
    cpl
    inc a
    ret
    .assert $ <= $6127

; Tiles no object is placed on, by room type: (tile, 1) pairs ended by 0.
    .org $6127
unsuitable_tile_table:
    .dw .types_0_1, .types_0_1, .types_2_4, .types_2_4, .types_2_4, .type_5
.types_0_1:
    .db $F3, $01, $FD, $01, $00
.types_2_4:
    .db $F3, $01, $F4, $01, $F5, $01, $F6, $01, $F7, $01, $FD, $01, $D0, $01, $59, $01
    .db $5A, $01, $5B, $01, $5C, $01, $5D, $01, $5E, $01, $5F, $01, $44, $01, $45, $01
.type_5:
    .db $00
    .assert $ == $6159

; The next value of random_cell_order (WRAM bank 4); SVBK 1 afterwards.
random_cell_next:
    ld hl, placement_random_index
    inc [hl]
    ld l, [hl]
    ld h, high(random_cell_order)
    ld a, 4
    ldh [$70], a
    ld b, [hl]
    ld a, 1
    ldh [$70], a
    ld a, b
    ret
    .assert $ == $616B

; The next value of random_cell_order inside the candidate area and not
; among the cells placed so far: random_free_cell = C = it. The order holds
; each byte once, so a value comes within one pass of it, but for a count
; past the ring, whose compare may take in every value of the area.
random_cell_draw:
    call random_cell_counted
.drawn:
    ld c, a
    ld a, [map_group]
    bit 2, a
    jr nz, .large
    ld a, c                 ; rows 0-7, columns 0-9
    cp $80
    jr nc, random_cell_draw
    and $0F
    cp $0A
    jr nc, random_cell_draw
    jr .placed
.large:
    ld a, c                 ; rows 1-9, columns 1-13
    cp $B0
    jr nc, random_cell_draw
    and $F0
    jr z, random_cell_draw
    cp $A0
    jr z, random_cell_draw
    ld a, c
    and $0F
    jr z, random_cell_draw
    cp $0E
    jr nc, random_cell_draw
.placed:
    call placed_cell_test
    jr c, random_cell_draw
    ld a, c
    ld [random_free_cell], a
    ret
    .assert $ <= $61A7

; Carry when cell C is among the first placed_cell_count placed_cells; a
; count past the ring (what the home bank's angle and speed routines can
; leave in the byte) reads on past it.
    .org $61A7
placed_cell_test:
    ld a, [placed_cell_count]
    and a
    ret z
    ld b, a
    ld hl, placed_cells
.cell:
    ld a, [hl+]
    cp c
    jr z, .taken
    dec b
    jr nz, .cell
    and a
    ret
.taken:
    scf
    ret
    .assert $ <= $61BE

; A candidate's draws, counted in E, in free room. 256 draws with none
; passing are a whole pass of the order, and every pass after it would
; find the same: the service then fails as after its last candidate,
; where the game drew for ever.
    .org $7D60
random_cell_first:
    ld e, 0
    call random_cell_next
    jp random_cell_draw.drawn

; The 2nd to the 256th draw; the 257th ends the service, carry set.
random_cell_counted:
    dec e
    jr z, .spent
    jp random_cell_next
.spent:
    xor a
    ld [random_cell_tries], a
    add sp, 4               ; not back to the draw, nor to the candidate loop
    scf
    ret
    .assert $ <= $7D80

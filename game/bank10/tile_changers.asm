; Unseen records that change the room's tiles: a line of cells rewritten
; in two stages (id 0x0C), and a cell that a hit empties and that grows
; back (id 0x0F).
    .include "shared_names.inc"

    .bank $10

; Id 0x0C. angle: the line's direction 0-3; y: the current cell index;
; counter2: the writes left, its parity the stage. The status is not read.
    .org $48BB
func_10_48bb:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, .running
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], 8
.running:
    call func_10_40a7
    ret nz
    ; Even counts give the first stage, odd ones the second.
    inc l
    ld a, [hl]
    rra
    ld l, secondary_object + obj_angle
    ld a, [hl]
    rla
    ld hl, tile_line_tiles
    rst $10
    ld b, [hl]
    ld h, d
    ld l, secondary_object + obj_y
    ld c, [hl]
    ld a, b
    push af
    call tile_line_copy
    pop af
    call func_3a52
    ld a, $70
    call func_0c74
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], 8
    inc l
    dec [hl]
    jp z, func_3eba
    bit 0, [hl]
    ret nz
    ; On to the next cell, wrapping in 8 bits.
    ld l, secondary_object + obj_angle
    ld a, [hl]
    ld hl, tile_line_steps
    rst $10
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_y
    add a, [hl]
    ld [hl], a
    ret
    .assert $ == $4904

; (first stage, second stage) by direction: up, right, down, left.
tile_line_tiles:
    .db $6B, $6A
    .db $6E, $6D
    .db $6C, $6A
    .db $6F, $6D
; Cell index steps by direction.
tile_line_steps:
    .db $F0, $01, $10, $FF
    .assert $ == $4910

; Id 0x0F, on a cell of tile 0x04: a hit shows tile 0x02 and may drop a
; pick-up; about 480 frames later tile 0x03 for 12, then 0x04, and 8 frames
; after that it can be hit again. A = the status, flags of OR A.
    .org $49F5
func_10_49f5:
    jr z, .step
    ld h, d
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_counter
    ld b, $F0
    call regrowth_next
    ; Half of the hits drop a pick-up of this sub_id.
    call func_042f
    rra
    jr nc, .effect
    call func_3ea7
    jr nz, .effect
    ld [hl], $01
    inc l
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    call func_21fd
.effect:
    ld b, $00
    call func_24af
.step:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw regrowth_start, regrowth_idle, regrowth_emptied, regrowth_showing_3, regrowth_showing_4

; Counted on odd frames only.
regrowth_emptied:
    ld a, [frame_tick]
    rra
    ret nc
    ld b, $0C
; The next stage when the count runs out: counter = B, the next state,
; whose number is also the cell's tile.
regrowth_grow:
    call func_10_40a7
    ret nz
regrowth_next:
    ld [hl], b
    ld l, secondary_object + obj_state
    inc [hl]
    ld a, [hl]
    jp func_10_4a4f

regrowth_showing_4:
    call func_10_40a7
    ret nz
    ld l, secondary_object + obj_state
    ld [hl], 1
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ret
    .assert $ <= $4A4F

    .org $4A4F
; Tile A on the record's own cell.
func_10_4a4f:
    push af
    call func_2054
    ld c, a
    pop af
    jp func_3a52

regrowth_start:
    ld a, 1
    ld [de], a
regrowth_idle:
    ret

regrowth_showing_3:
    ld b, 8
    jr regrowth_grow
    .assert $ <= $4A64

; Tile B into cell C of the build-time copy, for a cell of the map alone:
; the copy's rows from 0xB0 hold tracked_room_lists, and the ring refuses
; such a cell too. A tail in free room.
    .org $7D80
tile_line_copy:
    ld a, c
    cp $B0
    ret nc
    jp func_1414
    .assert $ <= $7D90

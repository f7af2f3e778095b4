; The edges of the current room: room_bounds for the in-room test, and the
; room a screen-edge exit leads into: the neighbour in the exit's direction,
; by the room grid 16 rooms wide or by the section's floor grid, or, for
; five rooms, what their exit kind says.
    .include "shared_names.inc"
    .bank 1

    .org $5D46
func_01_5d46:
    ld a, [large_room_mode]
    and a
    ld bc, $80A0            ; 8 x 10 cells
    jr z, .set
    ld bc, $C0F0            ; 12 x 15 cells
.set:
    ld hl, room_bounds
    ld [hl], b
    inc l
    ld [hl], c
    ret
    .assert $ == $5D59

; The neighbour in transition_direction; its room is marked visited. No
; sum is checked.
func_01_5d59:
    ld a, [room_section]
    inc a
    jr nz, .section
    ld hl, room_index_steps
    ld a, [transition_direction]
    rst $10
    ld a, [room_index]
    add a, [hl]
    jr .room
.section:
    ld hl, grid_position_steps
    ld a, [transition_direction]
    rst $10
    ld a, [section_grid_position]
    add a, [hl]
    ld [section_grid_position], a
    call func_2d65          ; the room at that position
.room:
    ld [room_index], a
    jp func_2d24
    .assert $ == $5D83

room_index_steps:
    .db -16, 1, 16, -1
grid_position_steps:
    .db -8, 1, 8, -1

; Carry with the room to enter when a screen-edge exit is pending.
func_01_5d8b:
    ld a, [screen_transition]
    and 4
    ret z
    ld a, [room_index]
    ld hl, special_exit_lists
    call func_1dbc          ; the room's exit kind
    .assert $ == $5D9A
    jr nc, func_01_5da5
    rst $00
    .dw func_01_5dd3        ; 0 the two sequences of room 0x40
    .dw func_01_5e6b        ; 1 room 0xC9
    .dw func_01_5e75        ; 2 rooms 0x93-0x95
    .dw func_01_5ea3        ; 3 room 0x9C

; The normal exit: counters cleared, the neighbour.
func_01_5da5:
    call func_01_5dad
    .assert $ == $5DA8
    call func_01_5d59
    scf
    ret

func_01_5dad:
    xor a
    ld [exit_sequence_step], a
    ld [exit_sequence_alt_step], a
    ret
    .assert $ == $5DB5

; By map group, [room_index][exit kind] pairs up to a room byte of 0.
special_exit_lists:
    .inside $5DB8, $5DBE        ; read as code by nothing
    .dw .group0, .none, .none, .none, .none, .group5, .none, .none
.group0:
    .db $40, 0, $C9, 1
.none:
    .db 0
.group5:
    .db $93, 2, $94, 2, $95, 2, $9C, 3, 0
    .assert $ == $5DD3

; Room 0x40 of group 0: two sequences of exits open rooms 0x30 and 0xC9;
; every other exit leads back in, except a right exit with the first
; sequence not at its last step.
func_01_5dd3:
    call func_01_5def
    ret c
    .assert $ == $5DD7
    call func_01_5e31
    ret c
    ld a, [transition_direction]
    dec a
    jr nz, .again
    ld a, [exit_sequence_step]
    cp 3
    .assert $ == $5DE6
    jr nz, func_01_5da5
.again:
    ld a, $40
    ld [room_index], a
    scf
    ret
    .assert $ == $5DEF

; The first sequence: left, down, right, up at variants 3, 2, 0, 1.
func_01_5def:
    jp .step                ; the step looked at in the free room first
.dispatch:
    rst $00
    .dw func_01_5dfb
    .dw func_01_5e14
    .dw func_01_5e19
    .dw func_01_5e1e

func_01_5dfb:
    ld bc, $0303
func_01_5dfe:
    ld hl, exit_sequence_step
; The counter at HL one on when the exit has direction B at variant C, else
; back to 0. A = 0, no carry.
func_01_5e01:
    ld a, [transition_direction]
    cp b
    jr nz, .reset
    ld a, [area_variant]
    cp c
    jr nz, .reset
    inc [hl]
    xor a
    ret
.reset:
    ld [hl], 0
    xor a
    ret
    .assert $ == $5E14

func_01_5e14:
    ld bc, $0202
    jr func_01_5dfe

func_01_5e19:
    ld bc, $0100
    jr func_01_5dfe

; The last step: complete, room 0x30 with the counter 0; else this room again.
func_01_5e1e:
    ld bc, $0001
    .assert $ == $5E21
    call func_01_5dfe
    ld a, [hl]
    sub 4
    jr nz, .again
    ld [hl], a
    ld a, $30
    ld [room_index], a
.again:
    scf
    ret
    .assert $ == $5E31

; The second sequence: four exits left at variants 3, 2, 0, 1.
func_01_5e31:
    ld a, [exit_sequence_alt_step]
    rst $00
    .dw func_01_5e3d
    .dw func_01_5e45
    .dw func_01_5e4d
    .dw func_01_5e55

func_01_5e3d:
    ld bc, $0303
    ld hl, exit_sequence_alt_step
    jr func_01_5e01

func_01_5e45:
    ld bc, $0302
    ld hl, exit_sequence_alt_step
    jr func_01_5e01

func_01_5e4d:
    ld bc, $0300
    ld hl, exit_sequence_alt_step
    jr func_01_5e01

func_01_5e55:
    ld bc, $0301
    ld hl, exit_sequence_alt_step
    .assert $ == $5E5B
    call func_01_5e01
    ld a, [hl]
    sub 4
    jr nz, .again
    ld [hl], a
    ld a, $C9
    ld [room_index], a
.again:
    scf
    ret
    .assert $ == $5E6B

; Room 0xC9: every exit leads to room 0x40.
func_01_5e6b:
    call func_01_5dad
    ld a, $40
    ld [room_index], a
    scf
    ret
    .assert $ == $5E75

; Rooms 0x93-0x95 of group 5: fixed rooms right and left; up only once the
; room's flag byte has bit 6.
func_01_5e75:
    ld a, [transition_direction]
    and 3
    rst $00
    .dw .up
    .dw .right
    .dw func_01_5da5
    .dw .left
.up:
    call func_1956
    bit 6, a
    .assert $ == $5E88
    jp nz, func_01_5da5
    scf
    ret
.right:
    ld a, $34
    ld [section_grid_position], a
    ld a, $98
.room:
    ld [room_index], a
    scf
    ret
.left:
    ld a, $32
    ld [section_grid_position], a
    ld a, $96
    jp .room
    .assert $ == $5EA3

; Room 0x9C of group 5: exits in exit_sequence_direction are counted; up
; leads out from the sixth on, down always, right and left never.
func_01_5ea3:
    ld a, [transition_direction]
    and 3
    ld b, a
    ld a, [exit_sequence_direction]
    cp b
    jr z, .count
    .assert $ == $5EAF
    call func_01_5dad
    jr .exit
.count:
    ld hl, exit_sequence_step
    inc [hl]
.exit:
    ld a, b
    rst $00
    .dw .up
    .dw .again
    .dw func_01_5da5
    .dw .again
.again:
    scf
    ret
.up:
    ld a, [exit_sequence_step]
    cp 6
    .assert $ == $5EC9
    jp nc, func_01_5da5
    scf
    ret
    .assert $ == $5ECE

; The first sequence's step, in the free room at the bank's end: the table
; has steps 0-3 alone, counted without bit 7 as the RST 00 reads them, and
; room 0x9C counts in the same byte. A count past them takes no step and
; decides no room; the count is left as it is.
    .org $7EE5
func_01_5def.step:
    ld a, [exit_sequence_step]
    and $7F
    cp 4
    ret nc
    jp func_01_5def.dispatch
    .assert $ == $7EF0

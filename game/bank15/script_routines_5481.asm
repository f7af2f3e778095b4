; Routines that section event scripts call (script command E0): they test
; room tiles and other rooms' flag bytes and leave the answer in RAM for the
; script's next command, flag rooms, lay rows of tiles, make the objects of a
; room's event and ask for a room change. D = the calling record's page; the
; command's return path reloads D and drops A and the flags.
    .include "shared_names.inc"

    .bank $15

; The waiting cell object: a secondary object id 0x0A whose y is the cell
; 0x72. The code sits at the end of a data stretch and goes on at 5500.
    .org $5481
func_15_5481:
    ld bc, $0072            ; B = sub_id, C = the cell
    jp func_15_5500
    .assert $ == $5487

; room_event_bits = 1 when row 8, columns 4-9 read 2C 2C 2C 2D 2D 2D; the
; first cell that differs leaves it 0.
func_15_5487:
    xor a
    ld [room_event_bits], a
    ld hl, room_tile_map + $84
    ld a, $2C
    cp [hl]
    ret nz
    inc l
    cp [hl]
    ret nz
    inc l
    cp [hl]
    ret nz
    inc l
    ld a, $2D
    cp [hl]
    .assert $ == $549C
func_15_549c:
    ret nz
    inc l
    cp [hl]
    ret nz
    inc l
    cp [hl]
    ret nz
    ld a, 1
    ld [room_event_bits], a
    ret
    .assert $ <= $54AD

; Bit 7 of the current room's flag byte, and sound 0x4D.
    .org $54AD
func_15_54ad:
    .inside $54AE
    call func_1956
    set 7, [hl]
    ld a, $4D
    jp func_0c74
    .assert $ == $54B7

; A tile-row object: secondary id 0x0C, counter2 = B (two stages a cell),
; angle = C (the row's direction), y = E (its first cell). Nothing when no
; secondary record is free.
func_15_54b7:
    .inside $54B8
    call func_3ea7
    ret nz
    .inside $54BC
    ld [hl], $0C
    ld l, secondary_object + obj_counter2
    ld [hl], b
    ld l, secondary_object + obj_angle
    ld [hl], c
    ld l, secondary_object + obj_y
    ld [hl], e
    ret
    .assert $ == $54C7

; The rows of five rooms' events; all but one flag the room first.
func_15_54c7:
    call func_15_54ad
    ld bc, $0601
func_15_54cd:
    ld e, $59
    .inside $54D1
    jp func_15_54b7
    .assert $ == $54D2

; Sound alone here: the script sets the room's bit itself.
func_15_54d2:
    .inside $54D3
    ld a, $4D
    .inside $54D5
    call func_0c74
    ld bc, $0801
    ld e, $77
    jp func_15_54b7
    .assert $ == $54DF

func_15_54df:
    .inside $54E0
    call func_15_54ad
    ld bc, $0C02
    ld e, $3C
    .inside $54E8
    jp func_15_54b7
    .assert $ == $54EA

func_15_54ea:
    .inside $54EC
    call func_15_54ad
    ld bc, $0E00
    ld e, $7B
    jp func_15_54b7
    .assert $ == $54F5

func_15_54f5:
    .inside $54F6
    call func_15_54ad
    ld bc, $0E03
    ld e, $88
    jp func_15_54b7
    .assert $ == $5500

; The tail of the waiting cell object: id 0x0A, sub_id = B, y = C; the rest
; of the record stays as the free record had it.
func_15_5500:
    .inside $5501
    call func_3ea7
    ret nz
    ld [hl], $0A
    .assert $ == $5506
func_15_5506:
    inc l
    ld [hl], b
    .inside $5509
    ld l, secondary_object + obj_y
    ld [hl], c
    ret
    .assert $ == $550C

; Lets the waiting cell object go.
func_15_550c:
    ld a, 1
    ld [exit_sequence_direction], a
    ret
    .assert $ == $5512

; An object id 0x1E (angle 0x10, its cell 0x07 in y) once room 0x53 of the
; section's page has bit 7. With every record in use nothing is made and
; nothing written (the failure pointer E040 is the echo of C040).
func_15_5512:
    ld a, [section_record]
    ld h, a
    ld l, $53
    ld a, [hl]
    bit 7, a
    ret z
    .inside $551D
    call event_record_or_return
    ld [hl], $1E
    .assert $ == $5521
func_15_5521:
    ld l, scripted_object + obj_angle
    ld [hl], $10
    ld l, scripted_object + obj_y
    ld [hl], $07
    ret
    .assert $ == $552A

; Bit 7 of another room's flag byte in the section's page: the room the
; calling record's angle names, room 0xD4 (5530, run by the interpreter) or
; room 0xD3.
func_15_552a:
    ld e, scripted_object + obj_angle
    ld a, [de]
    ld l, a
    jr script_routines_flag_section_room
    .assert $ == $5530
    ld l, $D4
    .inside $5531
    jr script_routines_flag_section_room
    .assert $ == $5534
func_15_5534:
    ld l, $D3
script_routines_flag_section_room:
    ld a, [section_record]
    ld h, a
    set 7, [hl]
    ret
    .assert $ == $553D

; room_vars byte 1 = 0 while room_event_bits is 0, else 1 on an even and 2
; on an odd frame_tick.
func_15_553d:
    ld b, 0
    ld a, [room_event_bits]
    and a
    jr z, .store
    ld a, [frame_tick]
    and 1
    inc a
    ld b, a
.store:
    ld a, b
    .inside $554F
    ld [room_vars + 1], a
    ret
    .assert $ == $5551

; A secondary object id 0x0A, sub_id 4, then a row of tiles; neither when
; the first finds no record.
func_15_5551:
    call func_3ea7
    ret nz
    ld [hl], $0A
    inc l
    ld [hl], 4
    ld bc, $0603
    ld e, $14
    jp func_15_54b7
    .assert $ == $5562

; room_vars byte 16 = 0, and bit 5 of the next room's flag byte cleared:
; the room after this one waits for it.
func_15_5562:
    xor a
    ld [room_vars + 16], a
    .inside $5567
    call func_1956
    inc hl
    res 5, [hl]
    .assert $ == $556C
func_15_556c:
    ret
    .assert $ == $556D

; The room change to group 5, room 0x5B; run by the interpreter.
    ld hl, script_routines_room_change
    .inside $5571
    jp func_1970
    .assert $ == $5573
; warp_dest_group, warp_dest_room, warp_transition, warp_dest_position,
; warp_pending.
script_routines_room_change:
    .db $85, $5B, $00, $57, $03

; Tile 0x25 at one of eight cells, picked by the low three bits of a random
; byte, in the room's tile map and its copy (not through the tile-change
; ring), then a creature id 0x1D at y 0x27, x 0xA0 whatever the cell.
func_15_5578:
    call func_041a
    and 7
    ld hl, script_routines_random_cells
    .assert $ == $5580
func_15_5580:
    add a, l
    ld l, a
    ld l, [hl]
    ld h, high(room_tile_map)
    .inside $5586
    ld [hl], $25
    ld a, 3
    ldh [$70], a            ; SVBK
    ld h, high(room_tile_map_copy)
    ld [hl], $25
    xor a                   ; 0, not the bank found
    ldh [$70], a
    call func_2e08
    ret nz
    ld [hl], $1D
    inc l
    ld [hl], a              ; sub_id 0 (A = 0 from the allocator)
    ld l, hittable_object + obj_y
    ld [hl], $27
    ld l, hittable_object + obj_x
    ld [hl], $A0
    ret
    .assert $ == $55A3

script_routines_random_cells:
    .db $36
    .assert $ == $55A4
script_routines_random_cells_1:
    .db $38, $45, $49, $65, $69, $76, $78
    .assert $ == $55AB

; Tile 0xA3 under the calling object unless it is there already, and an
; effect object at it. The queue's answer is not tested.
func_15_55ab:
    call func_1432
    cp $A3
    ret z
    ld c, l
    ld a, $A3
    call func_3a52
    jr script_routines_effect_object
    .assert $ == $55B9

; Tile 0xF1 under the calling object unless it holds 0xF0 or 0xF1, with
; sound 0x4D and an effect object.
func_15_55b9:
    call func_1432
    cp $F1
    ret z
    cp $F0
    ret z
    ld c, l
    ld a, $F1
    .assert $ == $55C5
func_15_55c5:
    call func_3a52
    ld a, $4D
    call func_0c74
script_routines_effect_object:
    jp func_24ad
    .assert $ == $55D0

; An item object (id 0x60, sub_id 0x30, param 1) at the calling object, bit 6
; of this room's flag byte, bit 7 of room 0x45's and sound 0x4D; nothing at
; all when no record is free.
func_15_55d0:
    call func_3ac6
    .assert $ == $55D3
func_15_55d3:
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $30
    inc l
    ld [hl], $01
    call func_21fd
    .inside $55E0
    call func_1956
    set 6, [hl]
    ld l, $45
    set 7, [hl]
    ld a, $4D
    jp func_0c74
    .assert $ == $55ED

; room_vars byte 1 = bit 6 of room 0x56's flag byte (0 or 1); 55FD, run by
; the interpreter, asks the same of room 0x4E.
func_15_55ed:
    ld a, $56
.room:
    call func_1959
    ld b, a
    xor a
    bit 6, b
    jr z, .store
    inc a
.store:
    .inside $55FA
    ld [room_vars + 1], a
    ret
    .assert $ == $55FD
    ld a, $4E
    .inside $5600
    jr .room
    .assert $ == $5601

    .org $7F48
; A class-0x40 record (Z, HL at its id), or, with none free, back to the
; script at once.
event_record_or_return:
    call func_3ac6
    ret z
    add sp, 2
    ret
    .assert $ <= $7F50

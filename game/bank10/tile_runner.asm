; The tile runner (id 0x0A), an unseen worker that changes room tiles one
; cell at a time: its y holds a map cell index, not a position. sub_id 0
; follows a line of equal tiles, 2 and 3 take the first equal tile of a
; fixed walk over the map, 4 plays a fixed list of cells with the screen
; shaking; 1 goes at once. The status is never read.
    .include "shared_names.inc"

    .bank $10

    .org $62CF
func_10_62cf:
    jp tile_runner_sub_id_bound ; a sub_id past the table is ignored
.dispatch:
    rst $00
    .dw tile_runner_chain, func_10_6301, tile_runner_scan, tile_runner_scan, tile_runner_script

; The chain waits for the exit sequence to start, then changes a cell
; every 8 frames and moves on to an equal neighbour: above, below, left,
; right, in that order.
tile_runner_chain:
    jp tile_runner_chain_state_bound
.dispatch:
    rst $00
    .dw tile_runner_chain_start, tile_runner_chain_step
    .assert $ == $62E5

tile_runner_chain_start:
    call tile_runner_first_frame
    ld l, secondary_object + obj_counter
    ld [hl], 8
    ret

tile_runner_chain_step:
    ld a, [exit_sequence_direction]
    and a
    ret z
    call tile_runner_change
    ret nz
    call tile_runner_vertical
    ret z
    call tile_runner_horizontal
    ret z
    jp func_3eba

func_10_6301:
    jp func_3eba

tile_runner_scan:
    jp tile_runner_scan_state_bound
.dispatch:
    rst $00
    .dw tile_runner_scan_start, tile_runner_scan_step
    .assert $ == $630C

tile_runner_scan_start:
    call tile_runner_first_frame
    ld l, secondary_object + obj_counter
    ld [hl], $20
    ret

tile_runner_scan_step:
    ld a, [exit_sequence_direction]
    and a
    ret z
    call tile_runner_change
    ret nz
    call tile_runner_scan_map
    ret nz
    jp func_3eba
    .assert $ == $6324

; The scripted run: the whole list, always tile 0xF4, the screen kept
; shaking. The first entry's count already runs in the first frame.
tile_runner_script:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .running
    ld a, 1
    ld [de], a
    ld e, secondary_object + obj_counter2
    xor a
    ld [de], a
    call tile_runner_next_entry
.running:
    ld a, $3C
    call func_24a7
    call func_10_40a7
    ret nz
    ld e, secondary_object + obj_y
    ld a, [de]
    ld c, a
    ld a, $F4
    call func_224c
    jr tile_runner_next_entry
    .assert $ == $6348

; The list ends with a zero count; the record goes there.
tile_runner_next_entry:
    ld e, secondary_object + obj_counter2
    ld a, [de]
    ld hl, objectc0_0a_cell_list
    rst $18
    ld a, [hl+]
    and a
    jp z, func_3eba
    ld e, secondary_object + obj_counter
    ld [de], a
    ld a, [hl]
    ld e, secondary_object + obj_y
    ld [de], a
    ld e, secondary_object + obj_counter2
    ld a, [de]
    inc a
    ld [de], a
    ret
    .assert $ == $6361

; [frames since the previous change][cell], ended by a zero count.
objectc0_0a_cell_list:
    .db $1E, $91, $1E, $81, $01, $82, $1D, $71, $01, $61, $1D, $83
    .db $01, $51, $1D, $84, $01, $52, $1D, $85, $01, $53, $1D, $86
    .db $01, $63, $1D, $87, $01, $64, $1D, $88, $01, $65, $1D, $89
    .db $01, $55, $1D, $79, $01, $45, $1D, $69, $01, $35, $01, $68
    .db $1C, $6A, $01, $25, $01, $58, $1C, $6B, $01, $48, $1D, $5B
    .db $1E, $38, $1E, $37, $1E, $36
    .db $00
    .assert $ == $63A4

; DE = the state. The tile the runner follows is the one its first cell
; holds now. HL is left in the record.
tile_runner_first_frame:
    ld a, 1
    ld [de], a
    ld e, secondary_object + obj_y
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_local_30
    ld [hl], a
    ret
    .assert $ == $63B3

; NZ while counting; on the last count the cell changes (0x4D to 0xF3,
; anything else to 0xF4) and Z.
tile_runner_change:
    call func_10_40a7
    ret nz
    ld [hl], 8
    ld e, secondary_object + obj_y
    ld a, [de]
    ld c, a
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp $4D
    ld a, $F4
    jr nz, .change
    dec a
.change:
    call func_224c
    xor a
    ret
    .assert $ == $63CC

; Cell - step then cell + step, in 8 bits and unbounded: beside column 0
; and 15 lie the rows' other ends, beyond rows 0 and 10 bytes past the
; map. Z and y moved when one holds the followed tile.
tile_runner_vertical:
    ld c, $10
    jr tile_runner_neighbour
tile_runner_horizontal:
    ld c, $01
tile_runner_neighbour:
    ld e, secondary_object + obj_y
    ld a, [de]
    ld b, a
    ld e, secondary_object + obj_local_30
    sub c
    ld l, a
    ld h, high(room_tile_map)
    ld a, [de]
    cp [hl]
    jr z, .found
    ld a, b
    add c
    ld l, a
    ld a, [de]
    cp [hl]
    ret nz
.found:
    ld a, l
    ld e, secondary_object + obj_y
    ld [de], a
    ret
    .assert $ <= $63ED

; Column by column, down and up in turn, from cell 0x00 to 0xAE; each
; turn steps back one row, so a cell of each bottom and top row is never
; looked at, nor is column 15. NZ and y moved when a cell holds the
; followed tile, else Z.
    .org $63ED
tile_runner_scan_map:
    ld e, secondary_object + obj_local_30
    ld a, [de]
    ld b, a
    ld hl, room_tile_map
    ld c, $10
.loop:
    ld a, [hl]
    cp b
    jr z, .found
    ld a, l
    cp $AE
    ret z
    add c
    cp $B0
    jr c, .next
    ld a, c
    cpl
    inc a
    ld c, a
    ld a, l
    add c
    inc a
.next:
    ld l, a
    jr .loop
.found:
    ld a, l
    ld e, secondary_object + obj_y
    ld [de], a
    or $FF
    ret
    .assert $ <= $641A

; The three jump tables end at their last state: a sub_id above 4 or a
; state above 1 does nothing. Each is counted without bit 7, which the
; RST 00 after it drops: 0x80 runs the first row, as in the game.
    .org $7C90
tile_runner_sub_id_bound:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 5
    ret nc
    jp func_10_62cf.dispatch

tile_runner_chain_state_bound:
    ld e, secondary_object + obj_state
    ld a, [de]
    and $7F
    cp 2
    ret nc
    jp tile_runner_chain.dispatch

tile_runner_scan_state_bound:
    ld e, secondary_object + obj_state
    ld a, [de]
    and $7F
    cp 2
    ret nc
    jp tile_runner_scan.dispatch
    .assert $ <= $7CC0

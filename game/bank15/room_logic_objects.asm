; Id 0xDC: the invisible room mechanisms a room's placement list sets down.
; The handler picks the routine by sub_id; none of them is drawn or collides.
; Kind-2 placements give y and x, which several sub_ids read as parameters
; rather than as a position. D = the record's page, as the class-40 runner
; enters it; deleting itself always means func_3ad9.
    .include "shared_names.inc"
    .bank $15

EFFECT_ID = $05                 ; the puff that marks a change
LAID_TILE = $6D

; A sub_id past the table's sixteen runs nothing: the bound is in the
; bank's tail.
    .org $6669
room_logic_objects_handler:
    jp room_logic_sub_id
    .assert $ == $666C
.dispatch:
    rst $00
    .dw room_logic_objects_timed_row, func_15_675d, func_15_67a6, func_15_67db
    .dw room_logic_objects_exit, func_15_6857, func_15_68b3, room_logic_objects_waves
    .dw func_15_6986, func_15_6a0a, func_15_6a28, func_15_6a30
    .dw func_15_6a37, func_15_6a69, func_15_6a7a, func_15_668d

; Sub_id 0x0F: cell y shows tile 0xF1 exactly while room_event_bits holds x,
; and the tile the room was built with otherwise.
    .assert $ == $668D
func_15_668d:
    call func_2697
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld e, scripted_object + obj_y
    ld a, [de]
    ld c, a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld b, a
    ld a, [room_event_bits]
    cp b
    jr nz, .off
    ld h, high(room_tile_map)
    ld l, c
    ld a, [hl]
    cp $F1
    ret z
    ld a, $F1
    call func_3a52
    call func_15_66d2
    ld a, $4D
    jp func_0c74
.off:
    ld h, high(room_tile_map)
    ld l, c
    ld a, [hl]
    cp $F1
    ret nz
    ld a, 3
    ld [$FF70], a
    ld h, high(room_tile_map_copy)
    ld a, [hl]
    push af
    xor a
    ld [$FF70], a
    pop af
    call func_3a52
; The puff on cell C; the caller's fields stay as they are.
    .assert $ == $66D2
func_15_66d2:
    call func_3ac6
    ret nz
    ld [hl], EFFECT_ID
    ld l, scripted_object + obj_y
    jp func_2077

; Sub_id 0x00: three cells laid one after the other once room_event_bits is
; non-zero, left for a while, then taken up in the reverse order; the next
; round waits for room_event_bits to be 0 again.
    .assert $ == $66DD
room_logic_objects_timed_row:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_239b, func_15_66ed, func_15_66fa, func_15_6716, func_15_671f, func_15_6739

    .assert $ == $66ED
func_15_66ed:
    ld a, [room_event_bits]
    and a
    ret z
    ld e, scripted_object + obj_counter
    ld a, 1
    ld [de], a
.next_state:
    jp func_239b

; sub_state counts the cells laid. Without a free record for the puff the
; counter stays 0, and the next cell comes 256 frames later.
    .assert $ == $66FA
func_15_66fa:
    call func_2387
    ret nz
    dec l
    ld a, [hl]
    cp 3
    jr z, .laid
    inc [hl]
    ld hl, room_logic_objects_row
    rst $10
    ld a, [hl]
    ld b, LAID_TILE
    jp func_15_6744
.laid:
    call func_239b
    inc l
    inc l
    ld [hl], $43
; The first step of the wait is taken in the frame it is set.
    .assert $ == $6716
func_15_6716:
    call func_2387
    ret nz
    ld [hl], 1
    jp func_239b

; The counter is set whether or not the puff was made.
    .assert $ == $671F
func_15_671f:
    call func_2387
    ret nz
    dec l
    ld a, [hl]
    and a
    jr z, func_15_66ed.next_state
    dec [hl]
    ld hl, room_logic_objects_row - 1
    rst $10
    ld a, [hl]
    ld b, $FD
    call func_15_6744
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    ret
    .assert $ == $6739
func_15_6739:
    ld a, [room_event_bits]
    and a
    ret nz
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ret

; Tile B on cell A, and the puff on it; counter = 15 when the puff was made.
; A full change ring changes nothing, but the puff comes all the same.
    .assert $ == $6744
func_15_6744:
    ld c, a
    ld a, b
    call func_3a52
    call func_3ac6
    ret nz
    ld [hl], EFFECT_ID
    ld l, scripted_object + obj_y
    call func_2077
    ld e, scripted_object + obj_counter
    ld a, $0F
    ld [de], a
    ret

; Row 6, columns 5, 4 and 3.
    .assert $ == $675A
room_logic_objects_row:
    .db $65, $64, $63

; Sub_id 0x01: a cell that sends the character on once it has stepped off
; the cell where it arrived.
    .assert $ == $675D
func_15_675d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_6767, func_15_6774, func_15_6783

; Only in the variant game; the room's own warp tiles are switched off.
    .assert $ == $6767
func_15_6767:
    call func_239b
    call func_196b
    jp z, func_3ad9
    ld [warp_check_disable], a
    ret

    .assert $ == $6774
func_15_6774:
    call func_268f
    ld a, [warp_guard_cell]
    ld b, a
    ld a, [player_tile_position]
    cp b
    ret z
    jp func_239b

; Tiles are compared, not cells: any cell of the same tile sends it.
    .assert $ == $6783
func_15_6783:
    call func_1432
    ld b, a
    ld a, [player_tile]
    cp b
    ret nz
    call func_1cde
    ret nc
    ld hl, warp_dest_group
    ld a, $85
    ld [hl+], a
    ld a, $30
    ld [hl+], a
    ld a, $93
    ld [hl+], a
    ld a, $FF
    ld [hl+], a
    ld a, $01
    ld [hl], a
    call func_3ad9
    ret

; Sub_id 0x02: a room change when the character stands, not jumps, on a
; cell of the record's tile, through player state 0x0A; warp_pending stays.
    .assert $ == $67A6
func_15_67a6:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_6767, func_15_67ae

    .assert $ == $67AE
func_15_67ae:
    ld a, 1
    ld [warp_check_disable], a
    call func_1432
    ld b, a
    ld a, [player_tile]
    cp b
    ret nz
    ld a, [player_airborne]
    and a
    ret nz
    call func_3e8f
    ld a, $05
    ld [warp_dest_group], a
    ld a, $09
    ld [warp_transition], a
    xor a
    ld [screen_transition], a
    ld a, $0A
    ld [player_state_request], a
    call func_3ad9
    ret

; Sub_id 0x03: bit 7 of room_event_bits says whether all the bits of the
; mask in y are set; a mask of 0 always sets it.
    .assert $ == $67DB
func_15_67db:
    ld e, scripted_object + obj_y
    ld a, [de]
    ld b, a
    ld hl, room_event_bits
    ld a, [hl]
    and b
    cp b
    jr nz, .clear
    ld a, [hl]
    or $80
    ld [hl], a
    ret
.clear:
    ld a, [hl]
    and $7F
    ld [hl], a
    ret

; Sub_id 0x04: the exit at cell y, made once the room is cleared; x is the
; room's level, kept in best_result when it is the highest seen.
    .assert $ == $67F1
room_logic_objects_exit:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_67fd, func_15_6825, func_15_6835, func_15_6844

    .assert $ == $67FD
func_15_67fd:
    ld e, scripted_object + obj_x
    ld a, [de]
    ld e, scripted_object + obj_local_30
    ld [de], a
    call func_1956
    bit 5, a
    jr nz, .cleared
    ld e, scripted_object + obj_y
    ld a, [de]
    ld c, a
    call func_2081
    jp func_239b
.cleared:
    call func_15_681b
    call func_3ad9
    ret

    .assert $ == $681B
func_15_681b:
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld hl, best_result
    cp [hl]
    ret c
    ld [hl], a
    ret

    .assert $ == $6825
func_15_6825:
    call func_1956
    bit 5, a
    ret z
    call func_15_681b
    call func_239b
    inc l
    inc l
    ld [hl], 40
; The wait stands still while a text box is open.
    .assert $ == $6835
func_15_6835:
    call func_1832
    call func_2387
    ret nz
    ld [hl], 30
    call func_24ad
    jp func_239b

; Without a free record the sound comes again with the next try.
    .assert $ == $6844
func_15_6844:
    call func_2387
    ret nz
    ld a, $4D
    call func_0c74
    ld bc, $7E02
    call func_24b1
    ret nz
    jp func_3ad9

; Sub_id 0x05: cells 0x73-0x7D laid left to right while room_event_bits reads
; 0x1F, and taken back right to left (tile 0xF4) when it no longer does; a
; change of the bits during a pass waits for its end. counter2 = the cell.
    .assert $ == $6857
func_15_6857:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_6865, func_15_6868, func_15_687b, func_15_6890, func_15_6899

    .assert $ == $6865
func_15_6865:
    call func_239b
    .assert $ == $6868
func_15_6868:
    ld a, [room_event_bits]
    cp $1F
    ret nz
    ld e, scripted_object + obj_counter
    ld a, 15
    ld [de], a
    ld e, scripted_object + obj_counter2
    ld a, $73
    ld [de], a
    jp func_239b

    .assert $ == $687B
func_15_687b:
    call func_2387
    ret nz
    inc l
    ld a, [hl]
    cp $7D
    jr z, .last
    inc [hl]
.change:
    ld b, LAID_TILE
    jp func_15_6744
.last:
    call func_239b
    jr .change

    .assert $ == $6890
func_15_6890:
    ld a, [room_event_bits]
    cp $1F
    ret z
    jp func_239b

    .assert $ == $6899
func_15_6899:
    call func_2387
    ret nz
    ld e, scripted_object + obj_counter2
    ld a, [de]
    cp $73
    jr z, .last
    ld h, d
    ld l, e
    dec [hl]
.change:
    ld b, $F4
    jp func_15_6744
.last:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    jr .change

; Sub_id 0x06: once toggle flag 6 is set, the room's item (id 0x60, sub_id
; 0x30) in its place; tried every frame while no record is free. Never in a
; room whose flag bit 5 is set.
    .assert $ == $68B3
func_15_68b3:
    call func_23b9
    jr nz, .wait
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    call func_239b
.wait:
    ld a, [toggle_flags]
    bit 6, a
    ret z
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $30
    inc l
    ld [hl], $01
    call func_21fd
    call func_3ad9
    ret

; Sub_id 0x07: a wave of four enemies each time room_event_bits changes, in
; the four corner cells after four puffs, until all eight bits are set and
; the last wave is beaten. event_wave_active holds the plates still.
    .assert $ == $68DC
room_logic_objects_waves:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_68ea, func_15_68ed, func_15_6908, func_15_694a, func_15_6970

    .assert $ == $68EA
func_15_68ea:
    call func_239b
; The wave: the highest bit that came on; 0 when a bit only went off.
    .assert $ == $68ED
func_15_68ed:
    ld a, [room_event_bits]
    ld c, a
    ld e, scripted_object + obj_local_30
    ld a, [de]
    cp c
    ret z
    cpl
    and c
    ld b, a
    ld a, c
    ld [de], a
    ld [event_wave_active], a
    ld a, b
    call func_01ea
    ld e, scripted_object + obj_local_31
    ld [de], a
    jp func_239b

; Puffs made before a record ran out stay, and the whole step is tried again.
    .assert $ == $6908
func_15_6908:
    ld b, 4
.puff:
    call func_15_6923
    call func_3ac6
    ret nz
    ld [hl], EFFECT_ID
    ld l, scripted_object + obj_y
    call func_2077
    dec b
    jr nz, .puff
    call func_239b
    inc l
    inc l
    ld [hl], 30
    ret

; C = corner B (1-4).
    .assert $ == $6923
func_15_6923:
    ld a, b
    dec a
    ld hl, room_logic_objects_corners
    rst $10
    ld c, [hl]
    ret

    .assert $ == $692B
room_logic_objects_corners:
    .db $22, $2C, $82, $8C

; D = id, E = sub_id of the wave's enemy: the page is gone.
    .assert $ == $692F
func_15_692f:
    ld e, scripted_object + obj_local_31
    ld a, [de]
    ld hl, room_logic_objects_enemies
    rst $18
    ld a, [hl+]
    ld d, a
    ld e, [hl]
    ret

; Id, sub_id by wave.
    .assert $ == $693A
room_logic_objects_enemies:
    .db $14, $00, $12, $00, $21, $01, $3C, $00
    .db $0D, $01, $1C, $00, $23, $00, $31, $02

; Enemies made before the records ran out stay; the step comes again 256
; frames later, from the first corner.
    .assert $ == $694A
func_15_694a:
    call func_2387
    ret nz
    ld a, 1
    ld [object_gfx_load_request], a
    call func_15_692f
    ld b, 4
.enemy:
    call func_15_6923
    call func_2e08
    ret nz
    ld [hl], d
    inc l
    ld [hl], e
    ld l, hittable_object + obj_y
    call func_2077
    dec b
    jr nz, .enemy
    ldh a, [active_object_page]
    ld d, a
    jp func_239b

    .assert $ == $6970
func_15_6970:
    ld a, [enemy_count]
    and a
    ret nz
    ld a, [room_event_bits]
    cp $FF
    jp z, func_3ad9
    xor a
    ld [event_wave_active], a
    ld e, scripted_object + obj_state
    inc a
    ld [de], a
    ret

; Sub_id 0x08: eight cells to be revealed in a fixed order. counter2 = the
; cells matched, local_30 = 1 after a wrong one, which spoils the visit; past
; the eighth every reveal is wrong (the table runs into code).
    .assert $ == $6986
func_15_6986:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_698e, func_15_6991

    .assert $ == $698E
func_15_698e:
    call func_239b
; Each reveal gets its mark (id 0x60, sub_id 0x28; param 9 wrong, 0x0D
; else); without a free record it is handled again next frame.
    .assert $ == $6991
func_15_6991:
    ld a, [revealed_cell]
    and a
    ret z
    ld c, a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    ld hl, room_logic_objects_order
    rst $10
    ld a, [hl]
    cp c
    jr nz, .wrong
    ld a, [de]
    inc a
    ld [de], a
    ld b, a
    ld e, scripted_object + obj_local_30
    ld a, [de]
    and a
    jr nz, .wrong
    ld a, b
    cp 8
    jr c, .plain
    call func_1956
    bit 5, a
    jr nz, .plain
    set 7, [hl]
    call func_15_6a18
    ld c, $57
    ld a, $4F
    call func_3a52
    ld a, $4D
    ld b, $0D
    jr .sound
.plain:
    ld b, $0D
    jr .mark
.wrong:
    ld e, scripted_object + obj_local_30
    ld a, 1
    ld [de], a
    ld a, $5A
    ld b, $09
.sound:
    call func_0c74
.mark:
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $28
    inc l
    ld [hl], b
    ld a, [revealed_cell]
    ld c, a
    and $F0
    ld l, scripted_object + obj_y
    ld [hl], a
    ld a, c
    swap a
    and $F0
    or 8
    ld l, scripted_object + obj_x
    ld [hl], a
    ld a, $81
    ld [freeze_flags], a
    xor a
    ld [revealed_cell], a
    ret

; The cells that id 0xE4 of the same room turns into tile 0xF1.
    .assert $ == $6A02
room_logic_objects_order:
    .db $66, $5B, $43, $3B, $59, $23, $73, $35

; Sub_id 0x09: the reward again on a later visit.
    .assert $ == $6A0A
func_15_6a0a:
    call func_1956
    bit 7, a
    jp z, func_3ad9
    call func_15_6a18
    jp func_3ad9

; The reward, id 0xE1 sub_id 1, on cell 0x57 when a record is free.
    .assert $ == $6A18
func_15_6a18:
    call func_3ac6
    ret nz
    ld [hl], $E1
    inc l
    ld [hl], $01
    ld l, scripted_object + obj_y
    ld c, $57
    jp func_2077

; Sub_id 0x0A: bit 4 of room 0x04's flag on page 0xC9 (map groups 4 and 6).
    .assert $ == $6A28
func_15_6a28:
    ld hl, room_flags + $204
    set 4, [hl]
    jp func_3ad9

; Sub_id 0x0B: the first toggle flag byte cleared.
    .assert $ == $6A30
func_15_6a30:
    xor a
    ld [toggle_flags], a
    jp func_3ad9

; Sub_id 0x0C: text 2:2 for a character that arrived on the record's cell,
; held still until the fade is over; the box goes on in its own thread.
    .assert $ == $6A37
func_15_6a37:
    call func_23b9
    jr nz, .wait
    call func_1432
    ld a, [warp_guard_cell]
    cp l
    jp nz, func_3ad9
    call func_239b
    call func_26ac
    ld a, $81
    ld [freeze_flags], a
    ld [cutscene_active], a
.wait:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld bc, $0202
    call func_184b
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_3ad9

; Sub_id 0x0D: arriving at cell 0x22 starts the section afresh.
    .assert $ == $6A69
func_15_6a69:
    ld a, [warp_dest_position]
    cp $22
    jr nz, .done
    xor a
    ld [warp_dest_position], a
    call func_2d17
.done:
    jp func_3ad9

; Sub_id 0x0E: once the room is in, tiles 0xFE and 0xFF of cells 0x79-0x01
; become 0x7B, straight in the tile map (no change queued, no collision).
    .assert $ == $6A7A
func_15_6a7a:
    call func_268f
    ld hl, room_tile_map + $79
    ld b, $79
.cell:
    ld a, [hl]
    cp $FE
    jr z, .replace
    cp $FF
    jr nz, .next
.replace:
    ld [hl], $7B
.next:
    dec hl
    dec b
    jr nz, .cell
    jp func_3ad9
    .assert $ == $6A94, "the room logic runs into the next handler"

    .org $7D00
; The sub_id of the record, 0x00-0x0F without bit 7 as the RST 00 reads
; it, for the handler's table.
room_logic_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp $10
    ret nc
    jp room_logic_objects_handler.dispatch
    .assert $ == $7D0B

; Two one-time events of rooms. Id 0xC5 waits for room_event_bits, then
; changes a fixed chain of 36 cells one by one, ever faster. Id 0xC6 waits
; until the character uncovers a tile, then gives item 0x05 with a text and
; sends the character to another room; it marks the room with bit 5 of its
; flag byte, which makes the sweep delete itself there.
    .include "shared_names.inc"
    .bank $0A

; ---------------------------------------------------------------------------
; Id 0xC5: the tile sweep
; ---------------------------------------------------------------------------
    .org $7AB4
func_0a_7ab4:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .waiting, .sweeping
.first:
    call func_1956          ; the room's flag byte
    and $20
    jp nz, func_3ad9        ; this room is done with
    call func_239b          ; state 1
    ld bc, sweep_cell_list
    jp func_0a_7b3b
.waiting:
    ld a, [room_event_bits]
    and a
    ret z
    ld a, $F1
    call func_0a_7aea
    ld a, $4D
    call func_0c74
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $10
    inc l
    ld [hl], $20            ; counter2: the interval after the first cell
    jp func_239b            ; state 2
    .assert $ <= $7AEA

    .org $7AEA
; Cell 0x2C takes tile A; the effect appears at the record, not the cell.
func_0a_7aea:
    ld c, $2C
    call func_3a52
    jp func_24ad

; One step every even frame; the interval halves down to 8.
func_0a_7ab4.sweeping:
    ld a, [frame_tick]
    rrca
    ret c
    ld h, d
    ld l, scripted_object + obj_counter
    dec [hl]
    ret nz
    inc l
    ld a, [hl-]
    ld [hl+], a
    rrca
    cp 4
    jr z, func_0a_7ab4.interval
    ld [hl], a
func_0a_7ab4.interval:
    call func_0a_7b42
    ld c, [hl]
    inc hl
    call func_0a_7b49
    jp tile_sweep_next_cell
    .assert $ <= $7B16

    .org $7B16
; The cells of the sweep in order (row << 4 | column), then the end.
sweep_cell_list:
    .db $9D, $8D, $8C, $9B, $7B, $8A, $89, $98, $77, $76, $86, $96
    .db $74, $83, $72, $81, $61, $21, $11, $22, $52, $33, $14, $44
    .db $35, $15, $16, $47, $37, $27, $17, $18, $48, $49, $39, $19
    .db $00
    .assert $ == $7B3B

; script_pointer = BC: the list position of a record that runs no script.
func_0a_7b3b:
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld [hl], c
    inc l
    ld [hl], b
    ret
    .assert $ == $7B42

; HL = script_pointer.
func_0a_7b42:
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ret
    .assert $ == $7B49

; script_pointer = HL.
func_0a_7b49:
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $7B51

; ---------------------------------------------------------------------------
; Id 0xC6: the reward reveal
; ---------------------------------------------------------------------------
func_0a_7b51:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .waiting, .drift, .reading, .final
.first:
    call func_239b          ; state 1, HL = it
    ld a, [hl]
    ld [reveal_object_suppress], a ; no object of its own at an uncovered cell
    jp func_15e9
.waiting:
    ld a, [revealed_cell]
    and a
    ret z
    ld a, $81
    ld [interaction_disable], a
    ld [freeze_flags], a
    call func_239b          ; state 2
    call func_26ac          ; runs on while the loop is restricted
    ld l, scripted_object + obj_speed
    ld [hl], $0A
    ld l, scripted_object + obj_counter
    ld [hl], $20
    jp func_1e15            ; draw_flags 0x80
.drift:
    call func_2387
    jp nz, func_1fdb
    call func_239b          ; state 3
    ld c, 1
    ld a, $05
    call func_16eb
    ld a, $4C
    call func_0c74
    ld bc, $001C
    jp func_184b
.reading:
    ld a, [text_box_open]
    and a
    ret nz
    call func_239b          ; state 4
    call func_1e39          ; hidden, HL on the page
    ld l, scripted_object + obj_counter
    ld [hl], $5A
    call func_3ac6
    ret nz                  ; none free: that object is never made
    ld [hl], $60
    inc l
    ld [hl], $05
    inc l
    ld [hl], $03
    ld a, [first_character_record + obj_y]
    ld l, scripted_object + obj_y
    ld [hl+], a
    inc l
    ld a, [first_character_record + obj_x]
    ld [hl], a
    ld a, $FB
    jp func_0c74
.final:
    call func_2387
    ret nz
    call func_1956          ; HL = the room's flag byte
    set 5, [hl]
    ld hl, reward_room_change_record
    call func_1970
    ld a, $B4
    call func_0c74
    jp func_3ad9
    .assert $ == $7BE4

; The room change after the reward: group 0 (bit 7 set), room 0xD4,
; transition 0, position row 5 column 4, pending 0x83.
reward_room_change_record:
    .db $80, $D4, $00, $54, $83
    .assert $ == $7BE9

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .org $7FA8
; The sweep's next cell C: tile 0xF4 with its effect, or the end.
tile_sweep_next_cell:
    ld a, c
    and a
    jp z, func_3ad9
    ld a, $F4
    jp func_224c
    .assert $ <= $7FB2      ; the scene starter's tail follows

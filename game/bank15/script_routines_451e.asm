; Routines that object scripts call with command E0: D = the page of the
; class-40 record whose script runs; each returns to the script interpreter
; and leaves its answer, if any, in game RAM for the script's next commands.
; The code asker (id $10) uses the first four, the cell watcher (id $1E)
; the next five, two further scripts the last two.
    .include "shared_names.inc"
    .bank $15

    .org $451E
; local_3f = the outcome of the code entry: 0 while no code was accepted;
; else by the code's kind: 4 for kinds 0 and 3, 3 for kind 2, and for kind 1
; 2 when game flag $6E + n is set, 1 when $64 + n is, 5 when neither is.
func_15_451e:
    ld e, scripted_object + obj_local_3f
    ld a, [input_screen_request]
    inc a
    jr z, .store                    ; still $FF: the answer is 0
    ld hl, input_screen_result
    ld a, [hl]
    rrca
    rrca
    rrca
    rrca
    and 3
    rst $00
    .dw .plain, .numbered, .kind_2, .plain
.plain:
    ld a, 4
    jr .store
.kind_2:
    ld a, 3
    jr .store
.numbered:
    ld a, [input_screen_result]
    and $0F
    add a, $6E
.flag_pair:
    ld c, a
    call func_30c7
    ld a, 2
    jr nz, .store
    ld a, c
    sub $6E - $64
    call func_30c7
    ld a, 1
    jr nz, .store
    ld a, 5
.store:
    ld [de], a
    ret
    .assert $ == $455E, "the code outcome overruns its room"

; The text of group $55 for the code's number: entry $0F + n.
func_15_455e:
    ld a, [input_screen_result]
    and $0F
    .inside $4564
    add a, $0F
    ld c, a
    ld b, $55
    jp func_184b
    .assert $ == $456B

; The code's reward giver (id $D9, sub_id n) at the centre of cell $75. A
; full class makes none and gives the script the giver's signal that it is
; done (room_vars byte 0 = 2), for the script waits for it with the play
; frozen; the number stays unrewarded.
func_15_456b:
    call code_giver_record
    ret nz
    ld [hl], $D9
    inc l
    ld a, [input_screen_result]
    and $0F
    ld [hl], a
    ld l, scripted_object + obj_y
    ld c, $75
    .inside $457E
    jp func_2077
    .assert $ == $457F

; Code service 0 of bank 3 with the profile's variant bytes changed for the
; time of the call; the far call returns straight to the script.
code_service_adjusted:
    ld hl, $481B
    ld e, $03
    .inside $4585
    jp func_008a
    .assert $ == $4587

; When the put-back position lies on the watcher's cell, move it to the
; centre of the neighbouring cell the watcher's angle names (the cell index
; wraps at the map's edges).
put_back_off_watched_cell:
    call func_2054
    ld c, a
    ld hl, player_position_copy + 1
    ld a, [hl-]
    swap a
    .inside $4592
    and $0F
    ld b, a
    ld a, [hl]
    and $F0
    or b
    cp c
    ret nz
    ld e, scripted_object + obj_angle
    ld a, [de]
    rrca
    and 3
    ld hl, cell_step_table
    add a, l
    ld l, a
    ld a, [hl]
    add a, c
    ld c, a
    and $F0
    .inside $45AB
    or 8
    ld [player_position_copy], a
    ld a, c
    swap a
    and $F0
    or 8
    ld [player_position_copy + 1], a
    ret
    .assert $ == $45BA

; One row down, one column left, one row up, one column right.
cell_step_table:
    .db $10, $FF, $F0, $01

; room_vars + 1 = 1 while the watcher's bit is set in room_event_bits and
; its cell shows the target tile, 2 while the bit is clear and the cell is
; free to walk on, else 0.
watched_cell_state:
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    ld b, a
    ld a, [room_event_bits]
    and b
    jr z, .bit_clear
    call func_15_45de
    ld a, 0
    jr nz, .store
    inc a
    jr .store
.bit_clear:
    call func_15_45f6
    ld a, 2
    jr z, .store
    xor a
.store:
    ld [room_vars + 1], a
    ret
    .assert $ == $45DE

; Z when the watched cell (local_3e; E comes in on local_3d) shows the
; target tile of the angle $10-$17; other angles read past the table.
func_15_45de:
    inc e
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ld e, scripted_object + obj_angle
    ld a, [de]
    sub $10
    srl a
    add a, low(target_tile_table)
    ld c, a
    ld b, high(target_tile_table)
    ld a, [bc]
    cp [hl]
    ret
    .assert $ == $45F2

target_tile_table:
    .db $78, $79, $7A, $7B

; Z when the watched cell's collision byte is 0.
func_15_45f6:
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ret
    .assert $ == $45FF

; room_vars + 1 = 1 when the second character is the controlled one and
; overlaps the watcher, else 0.
func_15_45ff:
    xor a
    ld [room_vars + 1], a
    ld a, [controlled_object_page]
    rrca
    ret nc
    call func_1c35
    ret nc
    ld a, 1
    ld [room_vars + 1], a
    ret
    .assert $ == $4612

; room_vars + 1 = 1 when the watched cell shows tile $5D or $5E, else 0.
func_15_4612:
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    cp $5D
    jr z, .match
    cp $5E
    ld a, 0
    jr nz, .store
.match:
    ld a, 1
.store:
    ld [room_vars + 1], a
    ret
    .assert $ == $4629

; loader_scratch = 1 when the record's speed equals room_object_counter,
; else 0.
func_15_4629:
    ld e, scripted_object + obj_speed
    ld a, [de]
    ld b, a
    ld a, [room_object_counter]
    cp b
    ld a, 0
    jr nz, .store
    inc a
.store:
    ld [loader_scratch], a
    ret
    .assert $ == $463A

; Ten off the money (amount 4), which stops at 0; nobody looks at the carry.
pay_ten:
    ld a, 4
.subtract:
    .inside $463D, $463E
    jp func_1751
    .assert $ == $463F

    .org $4677
; A class-C0 object id 4 at the caller's position; none when the class is
; full.
func_15_4677:
    call func_3ea7
    ret nz
    ld [hl], 4
    jp func_21fd
    .assert $ == $4680

    .org $7F50
; A class-0x40 record for the giver (Z, HL at its id); NZ with none free,
; the giver's signal given.
code_giver_record:
    call func_3ac6
    ret z
    ld a, 2
    ld [room_vars], a
    ret
    .assert $ <= $7F5C

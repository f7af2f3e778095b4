; Acting on the room tile in front of the walking character: the tile's
; action byte in the list of the room type picks what pushing against it
; does (push blocks, key blocks, locked doors, hint tiles, the gated and
; spawning tiles). Carry back to the walking state means the tile took the
; frame. The opening and sign tiles (402D, 40B4) and the wall-contact test
; (40F6) lie between these routines and belong to another listing.
    .include "shared_names.inc"
    .bank 6

    .org $4000
; D = page of the acting record: carry when the tile in front took the frame.
func_06_4000:
    ld a, [carry_state]
    and a
    ret nz                  ; hands full: nothing, the count keeps its value
    call func_06_4364
    ldh [hram_temp + 1], a   ; the tile
    ld e, a
    ld a, c
    ldh [hram_temp + 3], a   ; its cell
    ld hl, tile_action_lists
    call func_1dde
    jp nc, func_06_41dd     ; not listed: the count starts again
    ld b, a
    and $0F
    rst $00
    .dw func_06_410e
    .dw func_06_4162
    .dw func_06_4197
    .dw func_06_42ae
    .dw func_06_402d        ; the opening tile
    .dw func_06_40b4        ; the sign tile
    .dw func_06_41e8
    .dw func_06_4257
    .dw func_06_4286
    .assert $ <= $402D

    .org $410E
; A push block: after 20 frames of pushing, D140 moves it one cell.
func_06_410e:
    call func_06_4314
    jp z, func_06_41dd
    call func_06_41e3
    ret nz
    bit 6, b
    jr z, .direction
    ld a, $16
    call func_1717
    jr c, .direction
    ld a, 3
    jp func_06_42e6
.direction:
    bit 7, b
    jr nz, .target          ; any direction
    ld a, b
    swap a
    and 3
    ld hl, player_pose_direction
    xor [hl]                ; no carry either way
    jr nz, .done
.target:
    call func_06_4389
    jr nc, .done
    ld hl, fixed_scripted_record_2
    ld a, [hl]
    and a
    jr nz, .done            ; still moving the last one
    ld [hl], 1
    inc l
    ld [hl], $14
    ld l, low(fixed_scripted_record_2) + obj_angle
    ld a, [player_pose_direction]
    add a, a
    add a, a
    add a, a
    ld [hl], a
    ldh a, [hram_temp + 3]
    ld l, low(fixed_scripted_record_2) + obj_local_30
    ld [hl], a
    ld l, low(fixed_scripted_record_2) + obj_y
    call func_2076
    ld l, low(fixed_scripted_record_2) + obj_y
    dec [hl]
    dec [hl]
.done:
    jp func_06_41dd
    .assert $ == $4162

; The key block: after 20 frames, with a key, the tile becomes A0.
func_06_4162:
    call func_06_4314
    jp z, func_06_41dd
    call func_06_41e3
    ret nz
    call func_06_433b
    ld a, 2
    jp z, func_06_42e6
    call func_06_4246
    ld a, $A0
    call func_3a52
    ld a, $6C
    call func_0c74
    call func_1956
    set 7, [hl]
    call func_3ac6
    jr nz, .done
    ld [hl], $05
    ldh a, [hram_temp + 3]
    ld l, scripted_object + obj_y
    call func_2076
.done:
    jp func_06_41dd
    .assert $ == $4197

; A locked door: after 10 frames, with a key, D040 opens it and the opened
; side is recorded for both rooms.
func_06_4197:
    call func_06_4314
    jp z, func_06_41dd
    call func_06_41e3
    call nz, func_06_41e3
    ret nz
    call func_06_433b
    jr nz, .open
    ld a, b                 ; hint 1 for a key-flag lock, 0 for a counted key
    cp $40
    ccf
    ld a, 0
    rla
    jp func_06_42e6
.open:
    ld hl, fixed_scripted_record_1
    ld a, [hl]
    and a
    jr nz, .done            ; the key is spent all the same
    call func_06_4246
    ld hl, fixed_scripted_record_1
    ld [hl], 1
    inc l
    ld [hl], $1E
    ld l, low(fixed_scripted_record_1) + obj_angle
    ld a, b
    swap a
    and $0F
    add a, a
    ld [hl+], a
    inc l
    ld [hl], c              ; y: the cell index itself
    add a, a
    call func_11ba
.done:
    jp func_06_41dd
    .assert $ <= $41DD

    .org $41DD
; tile_push_counter = 20; A = 20, flags kept.
func_06_41dd:
    ld a, $14
    ld [tile_push_counter], a
    ret
    .assert $ == $41E3

; One frame of pushing: Z when the count runs out.
func_06_41e3:
    ld hl, tile_push_counter
    dec [hl]
    ret
    .assert $ == $41E8

; The item-gated tile: once per room, facing up for 10 frames with the
; room's item, a class-40 object rises and the game freezes for it.
func_06_41e8:
    call func_1956
    and $80
    ret nz                  ; acted in this room already
    call func_06_4314
    jp z, func_06_41dd
    call func_06_40f6       ; returns only when against the wall
    ret nz                  ; not facing up
    call func_06_41e3
    call nz, func_06_41e3
    ret nz
    ld a, [room_index]
    ld hl, item_gate_room_lists
    call func_1dbc
    jr nc, item_gate_refused
    ld b, a
    call func_1717
    jr nc, item_gate_refused
    ld a, $6C
    call func_0c74
    call func_1956
    set 7, [hl]
    ld hl, room_vars
    set 0, [hl]
    call func_06_4246
    jr nz, .frozen          ; no record free: nothing to change
    ld l, scripted_object + obj_id
    inc [hl]                ; 0x17 -> 0x18
    ld a, b
    sub $42
    inc l
    ld [hl+], a
    ld [hl], a
.frozen:
    ld a, $81
    ld [freeze_flags], a
    ld [cutscene_active], a
    scf
    ret
    .assert $ <= $4238

    .org $4238
; The rooms of each map group whose gated tile wants an item:
; [room_index][item id] pairs, ended by 0. Only map group 0 has a list.
item_gate_room_lists:
    .dw .group_0
.group_0:
    .db $96, $42
    .db $81, $43
    .db $0D, $44
    .db $00
    .assert $ == $4241

; No item for the gate: hint 8.
item_gate_refused:
    ld a, 8
    jp func_06_42e6
    .assert $ == $4246

; The tile's effect at the cell in front (id 0x17, its look the tile): Z
; with HL = the record + 1 and C = the cell, NZ when no record was free.
func_06_4246:
    call func_3ac6
    ret nz
    push hl
    ld [hl], $17
    inc l
    ldh a, [hram_temp + 1]
    ld [hl], a
    ldh a, [hram_temp + 3]
    jp tile_effect_centre
    .assert $ <= $4257

    .org $4257

; The flag-gated tile: facing up for 10 frames with game flag 0x0B, the
; tile becomes E8.
func_06_4257:
    call func_06_4314
    jp z, func_06_41dd
    call func_06_40f6       ; returns only when against the wall
    ret nz
    call func_06_41e3
    call nz, func_06_41e3
    ret nz
    ld a, $0B
    call func_30c7
    ld a, 8
    jp z, func_06_42e6
    ld a, $6C
    call func_0c74
    call func_1956
    set 6, [hl]
    ld a, $E8
    call func_3a52
    call func_06_4246
    scf
    ret
    .assert $ <= $4286

    .org $4286

; The spawning tile: after 20 frames it leaves the map and a hittable
; object stands at its cell. The collision byte stays. A cell past the
; map (a tile read from the room variables after it) keeps its byte; the
; object stands there all the same.
func_06_4286:
    ld a, [second_character_spawned]
    and a
    ret nz
    call func_06_4314
    jp z, func_06_41dd
    call func_06_41e3
    ret nz
    ld b, high(room_tile_map)
    ld a, c
    cp $B0
    jr nc, .object
    xor a
    ld [bc], a
.object:
    call func_2e08
    ret nz
    ld [hl], $17
    inc l
    ld [hl], 1
    ld a, c
    ld l, hittable_object + obj_y
    call func_2076
    ret
    .assert $ <= $42AE

    .org $42AE
; A hint tile: after 20 frames, the hint its parameter names.
func_06_42ae:
    call func_06_4314
    jp z, func_06_41dd
    call func_06_41e3
    ret nz
    call func_06_41dd
    ld a, b
    swap a
    and $0F
    rst $00
    .dw .item_16
    .dw .hint_5
    .dw .hint_6
    .dw .hint_7
    .dw .hint_4
.item_16:
    ld a, $16
    call func_1717
    ld a, 3
    jr nc, func_06_42e6
    and a
    ret
.hint_5:
    ld a, 5
    jr func_06_42e6
.hint_6:
    ld a, 6
    jr func_06_42e6
.hint_7:
    ld a, 7
    jr func_06_42e6
.hint_4:
    ld a, 4
    jr func_06_42e6
    .assert $ == $42E6

    .org $4314
; NZ when the push counts: the push pose shown, a straight direction held
; and the position not at a cell's corner. Z otherwise.
func_06_4314:
    ld a, [player_pose_direction]
    rlca
    jr c, .fails
    ld a, [player_input_angle]
    and 7
    jr nz, .fails
    call func_06_432a
    sbc a
    and a
    ret
.fails:
    xor a
    ret
    .assert $ <= $432A

    .org $432A
; Carry when y or x of the record on page D lies 3..13 into its cell.
func_06_432a:
    ld h, d
    ld l, obj_y
    call func_06_4333
    ret c
    inc l
    inc l
    .assert $ == $4333
; Carry when (HL) AND 0x0F lies in 3..13.
func_06_4333:
    ld a, [hl]
    and $0F
    sub 3
    cp 11
    ret
    .assert $ == $433B

; B = action byte: NZ when the lock may open. A counted key is used up.
func_06_433b:
    ld a, $0B
    call func_30c7
    ret nz                  ; every lock opens
    ld a, [room_section]
    ld e, a
    inc a
    ret z
    ld a, b
    cp $40
    ld a, e
    jr nc, .flag
    ld hl, section_item_counts
    rst $10
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ld hl, hud_refresh_flags
    set 4, [hl]
    or a
    ret
.flag:
    ld hl, section_item_flags
    jp func_0205
    .assert $ <= $4362

    .org $4364
; C = the cell in front of the record on page D, A = its tile, B = 0xCF.
func_06_4364:
    ld e, obj_direction
    ld a, [de]
    ld hl, front_cell_offsets
    rst $18
    .assert $ == $436B
; HL = a (dy, dx) pair: C = the cell of (y + dy, x + dx), A = its tile,
; B = 0xCF. Nothing keeps the cell inside the room.
func_06_436b:
    ld e, obj_y
    ld a, [de]
    add a, [hl]
    and $F0
    ld c, a
    inc hl
    ld e, obj_x
    ld a, [de]
    add a, [hl]
    swap a
    and $0F
    or c
    ld c, a
    ld b, high(room_tile_map)
    ld a, [bc]
    ret
    .assert $ == $4381

; (dy, dx) by direction: up, right, down, left.
front_cell_offsets:
    .db $FC, $00, $00, $07, $08, $00, $00, $F8
    .assert $ == $4389

; Carry when the cell the block would be pushed to is free; C = that cell.
func_06_4389:
    ld a, [player_pose_direction]
    ld hl, push_target_offsets
    rst $18
    call func_06_436b
    ld b, high(room_collision_map)
    ld a, [bc]
    and $0F
    ret nz
    scf
    ret
    .assert $ == $439B

; (dy, dx) by the pushing direction: up, right, down, left.
push_target_offsets:
    .db $EC, $00, $00, $14, $18, $00, $00, $EB
    .assert $ == $43A3

; The (tile, action byte) lists by room_type, each ended by 0. Action
; byte: low nibble the kind, high nibble its parameter.
tile_action_lists:
    .dw .type_0, .type_1, .type_2, .type_3_4, .type_3_4, .type_5
.type_0:
    .db $D6, $80, $C0, $03, $C1, $03, $C2, $03, $96, $43
    .db $F1, $04, $F2, $05, $EC, $06, $D5, $08
    .db $00
    .assert $ == $43C2
.type_1:
    .db $F1, $04, $F2, $05, $EC, $07
.type_2:
    .db $00
    .assert $ == $43C9
.type_3_4:
    .db $18, $00, $19, $10, $1A, $20, $1B, $30
    .db $1C, $80, $2A, $80, $2C, $80, $2D, $80
    .db $10, $C0, $11, $C0, $12, $C0, $13, $C0
    .db $25, $80, $2F, $80, $1E, $01
    .db $70, $02, $71, $12, $72, $22, $73, $32
    .db $74, $42, $75, $52, $76, $62, $77, $72
    .db $1F, $13, $30, $23, $31, $23, $32, $23, $33, $23
    .db $08, $33, $F1, $04, $F2, $05
.type_5:
    .db $00
    .assert $ == $4408

; The end of the effect record, in free room: the record onto the cell's
; centre, then Z and HL = the record + 1.
    .org $7F60
tile_effect_centre:
    ld l, scripted_object + obj_y
    call func_2076
    pop hl
    xor a
    ret
    .assert $ <= $7F70

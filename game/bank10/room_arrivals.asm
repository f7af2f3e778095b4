; What arrives on every room entry before the room's placements: the
; parked class-0x00 object, the companion, and the follower object that
; game flag 0x0B keeps.
    .include "shared_names.inc"

    .bank $10

    .org $5EA0
; The parked object back into D100 when this is its room and D100 is free.
; The parked data stay as they are.
func_10_5ea0:
    ld hl, parked_object
    ld a, [hl+]
    or a
    ret z
    ld c, a
    ld a, [map_group]
    cp [hl]
    ret nz
    inc hl
    ld a, [room_index]
    cp [hl]
    ret nz
    inc hl
    ld a, [second_character_record + obj_enabled]
    or a
    ret nz
    ld a, c
    ld [second_character_record + obj_id], a
    ld a, 1
    ld [second_character_record + obj_enabled], a
    ld a, [hl+]
    ld [second_character_record + obj_y], a
    ld [saved_position], a
    ld a, [hl]
    ld [second_character_record + obj_x], a
    ld [saved_position + 1], a
    ret
    .assert $ <= $5ED0

    .org $5ED0
; The companion into D100 in a room of group 0 its set leaves open, once
; enough creatures have been defeated (half as many with item 0x0F).
func_10_5ed0:
    xor a
    ld [second_character_spawned], a
    ld a, [second_character_state]
    or a
    ret nz
    ld a, [map_group]
    or a
    ret nz
    ld a, [second_character_record + obj_enabled]
    or a
    ret nz
    ld a, [companion_id]
    add a, a
    ld hl, companion_room_sets - 2 * $0B
    rst $10
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    call func_0205
    ret nz
    ld a, $0F
    call func_236b
    ld e, $1E
    jr nz, .threshold
    ld e, a
.threshold:
    ld a, [enemy_defeat_counter]
    cp e
    ret c
    xor a
    ld [enemy_defeat_counter], a
    inc a
    ld [second_character_state], a
    ld [second_character_spawned], a
    ld hl, second_character_record
    ld [hl], a
    inc l
    ld [hl], $0E
    ld l, obj_y
    ld [hl], $18
    ld l, obj_x
    ld [hl], $B8
    ret
    .assert $ <= $5F20

    .org $5F20
; Per companion 0x0B-0x0D, the rooms of group 0 it never comes into: bit
; (r AND 7) of byte (r >> 3).
companion_room_sets:
    .dw .set_0b, .set_0c, .set_0d
.set_0b:
    .db $FF, $FF, $FB, $FE, $F9, $F8, $3D, $FC, $4D, $F0, $1C, $FB, $8F, $FE, $67, $DE
    .db $6F, $6D, $6F, $FF, $E7, $E7, $BF, $E7, $70, $FA, $17, $FF, $0F, $F8, $FF, $FF
.set_0c:
    .db $FF, $FF, $FB, $FE, $F9, $F8, $3D, $FC, $CD, $FE, $1C, $FE, $8F, $FE, $67, $DE
    .db $6F, $6D, $6F, $FF, $E7, $E7, $BF, $E7, $70, $FA, $17, $FF, $0F, $F8, $FF, $FF
.set_0d:
    .db $FF, $FF, $FB, $FE, $F9, $F8, $3D, $FC, $0D, $FE, $1C, $FE, $8F, $EE, $67, $DE
    .db $6F, $6D, $6F, $FF, $E7, $E7, $BF, $E7, $70, $FA, $17, $FF, $0F, $F8, $FF, $FF
    .assert $ == $5F86

; While game flag 0x0B is set, a scripted object 0x31 in the room unless one
; is there; group 0 and room 0xAB of group 3 end the flag, room 0x95 of
; group 3 only skips. The search reads the id byte of every page's
; scripted record, in use or not.
func_10_5f86:
    ld a, $0B
    call func_30c7
    ret z
    ld a, [map_group]
    or a
    jr z, .clear
    cp 3
    jr nz, .search
    ld a, [room_index]
    cp $95
    ret z
    cp $AB
    jr nz, .search
.clear:
    ld a, $0B
    jp func_30d3
.search:
    ld hl, second_character_record + scripted_object + obj_id
.page:
    ld a, [hl]
    cp $31
    ret z
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
    call func_3ac6
    ret nz
    ld [hl], $31
    inc hl
    ld [hl], 1
    ret
    .assert $ == $5FBC

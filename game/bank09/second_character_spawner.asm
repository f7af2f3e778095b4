; Id 0x5F, the second character's spawner: placed by a room, it puts the
; character at the room's spot or marks an event; made by the call item,
; it brings the companion in from a free place on a screen edge. Either
; way it is gone after its first run.
    .include "shared_names.inc"
    .bank $09

    .org $4D04
func_09_4d04:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 6
    jr z, .placement
    bit 7, a
    jr nz, companion_call
    ld a, [second_character_record]
    and a
    jp nz, func_3ad9
; E still addresses sub_id: the row's placement reads it again.
.placement:
    ld a, [de]
    rst $00
    .dw place_row_0, place_row_1, place_row_2, place_row_3
    .dw place_row_4, place_row_5, place_case_6
    .assert $ == $4D26

; The texts show only while no box is open.
companion_call:
    ld a, [second_character_record]
    and a
    jr z, .room
    ld a, [second_character_record + obj_id]
    cp $0E
    jr nc, .room
    cp $0A
    jp nz, func_3ad9
.room:
    ld a, [room_properties]
    and $81
    dec a
    jp nz, func_3ad9
    ld a, [item_0e_variant]
    and a
    ld c, $0F
    jp z, .text
    ld a, [room_index]
    ld hl, companion_call_room_bits
    call func_0205
    ld c, $0C
    jp z, .text
    ld a, [second_character_record]
    and a
    jp nz, func_3ad9
    ld a, [first_character_record + obj_y]
    and $F0
    ld e, scripted_object + obj_local_3e
    ld [de], a
    ld a, [first_character_record + obj_x]
    swap a
    and $0F
    ld e, scripted_object + obj_local_3f
    ld [de], a
; The character's own column, then its row, then fixed places.
    ld l, a
    ld h, high(room_collision_map)
    call func_09_4ed5
    jr c, .down
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    add a, $60
    ld l, a
    call func_09_4ed5
    jr c, .up
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    add a, 8
    ld l, a
    call func_09_4ed9
    jr c, .left
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld l, a
    call func_09_4ed9
    jr c, .right
    ld hl, room_collision_map + $03
    call func_09_4eea
    jr c, .down
    ld hl, room_collision_map + $63
    call func_09_4eea
    jr c, .up
    ld hl, room_collision_map + $28
    call func_09_4ef1
    jr c, .left
    ld hl, room_collision_map + $20
    call func_09_4ef1
    jr c, .right
    ld c, $0C
    jr .text
; B, C = the centre of the pair's inner cell; the target is 8 pixels short.
.down:
    ld a, b
    sub 8
    ld b, a
    ld h, $F8
    ld l, c
    ld a, 2
    jr .spawn
.up:
    ld a, b
    sub 8
    ld b, a
    ld h, $88
    ld l, c
    xor a
    jr .spawn
.left:
    ld a, c
    sub 8
    ld c, a
    ld h, b
    ld l, $A8
    ld a, 3
    jr .spawn
.right:
    ld a, c
    sub 8
    ld c, a
    ld h, b
    ld l, $F8
    ld a, 1
; A = direction, H, L = start, B, C = target.
.spawn:
    ld [second_character_record + obj_direction], a
    add a, a
    add a, a
    add a, a
    ld [second_character_record + obj_angle], a
    ld a, h
    ld [second_character_record + obj_y], a
    ld a, l
    ld [second_character_record + obj_x], a
    ld hl, saved_position
    ld [hl], b
    inc hl
    ld [hl], c
; D100 is written here without an allocator: a pair a companion left when
; a scene wiped the records without a room load would name the new one.
    ld hl, second_character_record
    call lists_drop_block
    inc [hl]
    inc l
    ld a, [companion_id]
    ld [hl], a
    ld l, obj_state
    ld [hl], $0C
    jp func_3ad9
.text:
    ld a, [text_box_open]
    and a
    jp nz, func_3ad9
    ld b, $51
    call func_184b
    jp func_3ad9
    .assert $ <= $4E2E

    .org $4E2E
place_row_5:
    ld hl, character_event_flags + 4
    ld a, [item_40_bits]
    bit 3, a
    jr nz, spawner_set_6
    jr spawner_place_unless_6
    .assert $ <= $4E3D

    .org $4E3D
place_row_4:
    ld a, [item_40_bits]
    bit 2, a
    jr z, spawner_end
    ld hl, character_event_flags + 3
    bit 5, [hl]
    jr z, spawner_end
    ld a, [companion_id]
    cp $0C
    jr z, spawner_end
    ld a, $2E
    call func_1717
    jr c, spawner_set_6
    jr spawner_place_unless_6
spawner_end:
    jp func_3ad9
    .assert $ <= $4E60

    .org $4E60
place_row_2:
    ld hl, character_event_flags + 3
    ld a, [companion_id]
    cp $0C
    jr nz, spawner_end
    jr place_row_1.unless_76
    .assert $ <= $4E6C

    .org $4E6C
place_row_1:
    ld a, [item_40_bits]
    bit 1, a
    jr z, spawner_end
    ld hl, character_event_flags + 2
    ld a, [companion_id]
    cp $0B
    jr nz, spawner_place_unless_6
.unless_76:
    bit 7, [hl]
    jr nz, spawner_end
    jr spawner_place_unless_6
    .assert $ <= $4E84

    .org $4E84
; Never places: it only marks the event.
place_case_6:
    ld a, [companion_id]
    cp $0B
    jr z, spawner_end
    ld a, [item_0e_variant]
    and a
    jr z, spawner_end
    ld hl, character_event_flags + 2
spawner_set_6:
    set 6, [hl]
    jr spawner_end
    .assert $ <= $4E98

    .org $4E98
place_row_3:
    ld hl, character_event_flags + 4
    ld a, [companion_id]
    cp $0D
    jr nz, spawner_end
    ld a, [hl]
    and $A0
    jr nz, spawner_end
    jr spawner_place_unless_6
    .assert $ <= $4EAC
    .org $4EAC
spawner_place_unless_6:
    bit 6, [hl]
    jr nz, spawner_end
    .assert $ == $4EB0
; Row sub_id of the table (E addresses sub_id).
place_row_0:
    ld a, [de]
    add a, a
    add a, a
    ld hl, second_character_place_table
    rst $10
    ld a, [hl+]
    ld [second_character_record + obj_id], a
    ld a, 1
    ld [second_character_record], a
    ld a, [hl+]
    ld [second_character_record + obj_y], a
    ld [saved_position], a
    ld a, [hl]
    ld [second_character_record + obj_x], a
    ld [saved_position + 1], a
    xor a
    ld [parked_object], a
    jp func_3ad9
    .assert $ <= $4ED5

    .org $4ED5
; Carry when the cell at HL and the one below are free; B, C = the lower
; one's centre.
func_09_4ed5:
    ld c, $10
    jr func_09_4ed9.pair
    .assert $ == $4ED9
; The same with the cell to the right.
func_09_4ed9:
    ld c, 1
.pair:
    ld a, [hl]
    and a
    ret nz
    ld a, l
    add a, c
    ld c, a
    ld b, h
    ld a, [bc]
    and a
    ret nz
    call func_208a
    scf
    ret
    .assert $ == $4EEA

; Four vertical pairs from HL rightwards.
func_09_4eea:
    ld e, 1
    ld a, $10
    jr func_09_4ef1.four
    .assert $ <= $4EF1

    .org $4EF1
; Four horizontal pairs from HL downwards.
func_09_4ef1:
    ld e, $10
    ld a, 1
; E = the step between tries, A = the step to the pair's second cell.
.four:
    ld b, 4
.try:
    push bc
    push af
    ld c, a
    call func_09_4ed9.pair
    jr c, .found
    pop af
    pop bc
    ld c, a
    ld a, l
    add a, e
    ld l, a
    ld a, c
    dec b
    jr nz, .try
    and a
    ret
.found:
    pop hl
    pop hl
    ret
    .assert $ <= $4F0E

    .org $4F16
; [id][y][x][0] by sub_id 0-5.
second_character_place_table:
    .db $0E, $18, $B8, $00
    .db $0B, $38, $50, $00
    .db $0C, $18, $5F, $00
    .db $0D, $18, $30, $00
    .db $0C, $28, $60, $00
    .db $0D, $58, $40, $00
; A bit per room, bit 0 first: the rooms the companion can be called into.
companion_call_room_bits:
    .db $00, $00, $00, $00, $00, $00, $00, $00, $E0, $1F, $B0, $07, $B7, $07, $FF, $F7
    .db $FD, $FF, $FF, $FF, $FF, $FF, $FF, $1F, $FF, $1D, $F8, $0F, $F8, $0F, $F8, $03
    .assert $ == $4F4E

; The room-load records: sixteen 8-byte slots at CD80 that remember single
; objects of a section across room entries. The spawn creates the objects
; of the slots of the room entered; the fill loads the slots from the
; section's list. Around them lie two sprite lists of the bank-0x03 screens
; and the map groups' lists of hidden-object records.
    .include "shared_names.inc"

    .bank $15

; Two sprite lists (a count, then y, x, tile, attributes per sprite): of
; each, only the count is given.
    .org $4DA3
    .db $1A                 ; 26 sprites, to 4E0B
    .org $4E0C
    .db $0A                 ; 10 sprites, to 4E34

; Create the objects of every slot whose room is room_index. A free slot, one
; of another room, a held one (kind bit 7) or one of a kind past the table
; (6-127) is passed over; the last slot ends the pass, handled or not.
    .org $4E35
func_15_4e35:
    ld h, high(room_load_records)
    ld a, low(room_load_records)
load_records_slot_at_a:
    ld l, a
    ld a, [hl]
    and a
    jr z, .pass
    ld b, a
    inc l
    ld a, [room_index]
    cp [hl]
    jr nz, .pass_back
    ld a, b
    cp 6
    jr c, .spawn
.pass_back:
    dec l
.pass:
    ld a, l
    add a, $08
    jr nz, load_records_slot_at_a
    ret
.spawn:
    dec l
    push hl
    and $7F
    rst $00
    .assert $ == $4E57
    .dw func_15_4e63, func_15_4e63, func_15_4e63
    .dw func_15_4e69, func_15_4e70, func_15_4e77

; Kinds 0-2 make nothing; also the way on when an allocator finds no room.
func_15_4e63:
    pop hl
    jr load_records_slot_at_a.pass
    .ds 3, $00

func_15_4e69:
    .inside $4E6B           ; the call's operand, read as code by nothing
    call func_3ac6
    jr nz, func_15_4e63
    jr load_records_fill

func_15_4e70:
    call func_2e08
    jr nz, func_15_4e63
    jr load_records_fill

func_15_4e77:
    call func_3ea7
    jr nz, func_15_4e63

; HL = the new record's id field, the slot on the stack. Only id, sub_id, y,
; x, related_object and (object_id bit 7) enabled bit 1 are written.
load_records_fill:
    pop de
    push de
    inc e
    inc e
    ld a, [de]
    bit 7, a
    jr z, .id
    dec l
    set 1, [hl]
    inc l
.id:
    and $7F
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    ld bc, obj_y - obj_sub_id
    add hl, bc
    inc e
    ld a, [de]
    ld [hl], a
    inc l
    inc l
    inc e
    ld a, [de]
    ld [hl], a
    add hl, bc              ; x to related_object is the same step
    pop de
    push de
    ld [hl], e
    inc l
    ld [hl], d
    jp func_15_4e63
    .assert obj_related_object - obj_x == obj_y - obj_sub_id

; Fill the slots from room_section's list: each 6-byte entry becomes bytes
; 0-5 of the next slot, up to the list's 0xFF or the sixteenth slot.
func_15_4ea4:
    .assert $ == $4EA4
    .inside $4EA5           ; the call's operand, read as code by nothing
    call func_3076
    ld a, [room_section]
    ld hl, room_load_record_list
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld de, room_load_records
.entry:
    ld a, [hl+]
    cp $FF
    ret z
    dec hl
    ld b, $06
.field:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .field
    inc e
    inc e
    jr nz, .entry
    ret
    .assert $ == $4EC6

; The sections' lists by room_section 0-11: entries of kind, room, object
; id, sub_id, y, x, each list ended by 0xFF.
room_load_record_list:
    .dw load_records_none, load_records_section_1, load_records_none_2
    .dw load_records_none_2, load_records_section_4, load_records_section_5
    .dw load_records_section_6, load_records_section_7, load_records_section_8
    .dw load_records_none_9, load_records_none_9, load_records_section_11
load_records_none:
    .assert $ == $4EDE
    .db $FF
load_records_section_1:
    .db $03, $15, $16, $00, $28, $78
    .db $FF
load_records_none_2:
    .assert $ == $4EE6
    .db $FF
load_records_section_4:
    .db $03, $65, $16, $00, $88, $38
    .db $03, $6F, $16, $01, $28, $58
    .db $03, $7C, $16, $02, $38, $38
    .db $03, $7F, $16, $00, $68, $28
    .db $FF
load_records_section_5:
    .assert $ == $4F00
    .db $03, $A5, $16, $00, $38, $48
    .db $03, $A5, $16, $00, $48, $78
    .db $03, $A1, $16, $00, $78, $38
    .db $03, $89, $12, $05, $28, $88
    .db $03, $94, $12, $05, $18, $C8
    .db $03, $97, $12, $05, $78, $78
    .db $03, $9A, $64, $00, $38, $48
    .db $FF
load_records_section_6:
    .assert $ == $4F2B
    .db $03, $AB, $12, $05, $98, $28
    .db $03, $AC, $12, $05, $48, $98
    .db $03, $B6, $12, $05, $18, $18
    .db $03, $D2, $12, $05, $28, $C8
    .db $FF
load_records_section_7:
    .assert $ == $4F44
    .db $03, $47, $12, $05, $48, $78
    .db $FF
load_records_section_8:
    .assert $ == $4F4B
    .db $03, $84, $16, $00, $58, $28
    .db $03, $88, $16, $00, $38, $38
    .db $03, $75, $12, $05, $18, $38
    .db $03, $8E, $12, $05, $38, $48
    .db $FF
load_records_none_9:
    .assert $ == $4F64
    .db $FF
load_records_section_11:
    .db $03, $24, $12, $05, $18, $18
    .db $FF
    .assert $ == $4F6C

; By map_group 0-7: the group's list of [cell][room][sub_id][param] records
; of the room's hidden object, each list ended by 0xFF where a cell would
; stand. Given: the words, the first record of group 0 and the end bytes;
; the other records are data that images bring.
group_room_record_list:
    .dw .group_0, .group_1, .group_2, .group_2
    .dw .group_4, .group_5, .group_6, .group_6
.group_0:                   ; 8 records
    .db $11, $F5, $28, $03
    .org .group_0 + 4 * 8
    .db $FF
.group_1:                   ; 2
    .assert $ == $4F9D
    .org .group_1 + 4 * 2
    .db $FF
.group_2:                   ; 2, groups 2 and 3
    .assert $ == $4FA6
    .org .group_2 + 4 * 2
    .db $FF
.group_4:                   ; 58
    .assert $ == $4FAF
    .org .group_4 + 4 * 58
    .db $FF
.group_5:                   ; 36
    .assert $ == $5098
    .org .group_5 + 4 * 36
; Groups 6 and 7 have no record: their list is group 5's end.
.group_6:
    .db $FF
    .assert $ == $5129

; Bit 7 of room_properties for a fixed list of rooms per map group, added
; after each room load to what the room's area record gave.
    .include "shared_names.inc"
    .bank 2

    .org $403E
func_02_403e:
    ld a, [map_group]
    and a
    ret z                   ; group 0 is never looked up
    ld hl, room_bit7_set_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    call func_0205
    ret z
    ld hl, room_properties
    set 7, [hl]
    ret
    .assert $ == $4057

; The set of each map group, one bit per room_index.
room_bit7_set_table:
    .dw room_bit7_rooms_groups_1_3, room_bit7_rooms_groups_1_3
    .dw room_bit7_rooms_groups_1_3, room_bit7_rooms_groups_1_3
    .dw room_bit7_rooms_groups_4_6, room_bit7_rooms_groups_5_7
    .dw room_bit7_rooms_groups_4_6, room_bit7_rooms_groups_5_7
    .assert $ == $4067

room_bit7_rooms_groups_1_3:
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $CC, $E0, $40, $03, $32, $06, $30
    .db $00, $00, $00, $00, $00, $00, $00, $00
room_bit7_rooms_groups_4_6:
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $80, $07, $02
room_bit7_rooms_groups_5_7:
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $40, $80, $00, $00, $0C, $00, $FF, $0F
    .assert $ == $40C7

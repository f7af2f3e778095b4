; Stand-ins for the room flags look-up and the save variant test.
    .include "shared_names.inc"
    .bank 0

; HL = the current room's room_flags byte (its page from
; room_flags_page_table by map_group), A = its value; BC kept.
    .org $1956
func_1956:
    jp .flags
    .org $3EEB              ; free room after func_3eba
.flags:
    ld a, [map_group]
    ld hl, room_flags_page_table
    add a, l
    ld l, a
    ld h, [hl]
    ld a, [room_index]
    ld l, a
    ld a, [hl]
    ret
    .assert $ <= $3EFA

    .org $196B
; A = save_variant_flag, Z when 0.
func_196b:
    ld a, [save_variant_flag]
    and a
    ret
    .assert $ <= $1970

; Stand-in for the room flags look-up.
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

; HL = the room_flags byte of room A of the current map group, A = its
; value; BC kept.
    .org $1959
func_1959:
    push af
    call func_1956.flags    ; the current room's page
    pop af
    ld l, a
    ld a, [hl]
    ret
    .assert $ <= $1963

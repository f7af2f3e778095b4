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

; The five bytes at HL into warp_request_record (CC63-CC67). DE kept.
    .org $1970
func_1970:
    ld bc, warp_request_record
.byte:
    ld a, [hl+]
    ld [bc], a
    inc c
    bit 3, c                ; past CC67
    jr z, .byte
    ret
    .assert $ <= $197B
    .assert low(warp_request_record) == $63

; In the room: item_use_delay = 8, screen_transition = 1.
    .org $197B
func_197b:
    ld a, 8
    ld [item_use_delay], a
    ld a, 1
    ld [screen_transition], a
    ret
    .assert $ <= $1986

    .org $196B
; A = save_variant_flag, Z when 0.
func_196b:
    ld a, [save_variant_flag]
    and a
    ret
    .assert $ <= $1970

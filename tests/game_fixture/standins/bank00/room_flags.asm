; Stand-ins for the room flags look-up, the variant flag and the room-change
; request.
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

; A = save_variant_flag, Z when it is 0. BC, DE and HL kept.
    .org $196B
func_196b:
    ld a, [save_variant_flag]
    and a
    ret
    .assert $ <= $1970

; The five bytes at HL into warp_dest_group ... warp_pending. DE kept.
    .org $1970
func_1970:
    push de
    ld de, warp_request_record
    ld b, 5
    call func_0462
    pop de
    ret
    .assert $ <= $197B

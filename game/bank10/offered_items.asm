; An item lying on the ground (id 0x10), item 0x20 + sub_id, offered by a
; hittable keeper. It can be taken only with item 0x19: then it hops toward
; the controlled character and is given; without it one text box a room
; visit says so and the item stays, inert. Taken, it tells its maker.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A: 1 a touch by type 21 or 22, 2 a
; touch that takes it.
    .org $4A64
func_10_4a64:
    ld e, secondary_object + obj_state
    jr z, offered_item_states
    dec a
    jr nz, offered_item_try
    ld a, 2
    ld [de], a
offered_item_rest:
    ret
offered_item_states:
    ld a, [de]
    rst $00
    .dw offered_item_show, offered_item_rest, offered_item_rest, offered_item_hop, offered_item_taken

; Its looks by sub_id.
offered_item_show:
    ld a, 1
    ld [de], a
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    add a, a
    ld hl, offered_item_looks
    rst $10
    ld e, secondary_object + obj_tile_base
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    ld a, [hl]
    ld e, secondary_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ld a, 1
    call func_28cf
    jp func_1e0c
    .assert $ <= $4A9B

; (tile offset, palette) by sub_id.
    .org $4A9B
offered_item_looks:
    .db $12, $02, $14, $03, $16, $01, $18, $01, $1A, $00
    .assert $ == $4AA5

; Out of the collision pass at once; room_vars holds the one text box of a
; visit without item 0x19, and keeps the item inert.
offered_item_try:
    ld h, d
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld a, [room_vars]
    and a
    ret nz
    ld a, $19
    call func_1717
    jr c, .hop
    ld a, d
    ld [room_vars], a
    ld bc, $0035
    jp func_184b
.hop:
    ld bc, $FEC0
    call func_2358
    ld l, secondary_object + obj_health
    ld [hl], 3
    ld l, secondary_object + obj_state
    ld [hl], 3
    inc l
    ld [hl], 0
    inc l
    ld [hl], 2
    ld l, secondary_object + obj_speed
    ld [hl], $28
    call func_1e5a
    ld e, secondary_object + obj_angle
    ld [de], a
    ret
    .assert $ <= $4AE5

; Text group 0 entries of the first time each item is obtained.
    .org $4AE5
offered_item_texts:
    .db $29, $29, $2B, $2C, $2A
    .assert $ == $4AEA

; Give item 0x20 + sub_id with parameter C.
func_10_4aea:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    add a, $20
    jp func_16eb

; The hop's direction is fixed at its start; it ends on the controlled
; character or when it dies out.
offered_item_hop:
    call func_1bee
    jr c, .take
    call func_1fdb
    ld c, $20
    call func_232b
    ret nc
.take:
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 4
    inc l
    ld [hl], 0
    ret

; Owned already: given again and gone in the same frame. The first time, a
; text box and a wait for it to close.
offered_item_taken:
    inc e                   ; sub_state, after the state
    ld a, [de]
    and a
    jr nz, .waiting
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    add a, $20
    call func_1717
    jr nc, .first_time
    ld c, 6
    call func_10_4aea
    jr offered_item_finish
.first_time:
    ld a, [de]              ; sub_id: the item query keeps DE
    ld hl, offered_item_texts
    rst $10
    ld c, [hl]
    ld b, 0
    ld h, d
    ld l, secondary_object + obj_sub_state
    ld [hl], 1
    call func_184b
    ld c, 6
    jp func_10_4aea
.waiting:
    call func_1832
    .assert $ == offered_item_finish
; Only the maker is told: not a freed record, nor one that took its page.
offered_item_finish:
    xor a
    call func_2122
    ld a, [hl]
    call offered_item_maker
    inc l
    inc l
    inc l
    ld [hl], 1
.delete:
    jp func_3eba
    .assert $ <= $4B47

; A = the enabled byte at the maker's link, HL at it: back to the caller
; while that record is in use and is the keeper (id 0x5A), else the item
; goes. In free room past the bank's last routine.
    .org $7F29
offered_item_maker:
    and a
    jr z, .other
    inc l
    ld a, [hl]
    dec l
    cp $5A
    ret z
.other:
    pop hl
    jp func_3eba
    .assert $ <= $7F40

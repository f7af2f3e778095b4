; Warps: the look-ups of the per-frame warp check, a warp tile's record or
; an edge record of the current room in the warp source lists of its map
; group, and the resolution of a pending warp request into the new room,
; cell and transition at the start of a room load. The warp source and
; destination tables are the ROM's.
    .include "shared_names.inc"
    .bank 4

warp_destination_table  equ $6D4E   ; 8 words by group, 3-byte records
warp_source_table       equ $7457   ; 8 words by map group, 4-byte records
bit_mask_table_address  equ $00F8

    .org $45D0
; The pending request into map_group, room_index, the controlled record's
; cell centre and, through a table request, warp_dest_room, _position and
; warp_transition; then the per-room variables and, for some arrivals,
; the area variant.
func_04_45d0:
    ld a, [warp_dest_group]
    bit 7, a
    jr nz, .direct
    and $0F
    ld b, a
    ld hl, warp_destination_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [warp_dest_room]
    ld c, a
    ld a, b
    cp 2
    ld a, c
    jr nz, .index
    ld a, [progress_stage]  ; group 2: ten records a block, one per stage
    add a, c
.index:
    ld c, a
    ld b, 0
    add hl, bc
    add hl, bc
    add hl, bc
    ld a, [hl+]
    ld [warp_dest_room], a
    ld a, [hl+]
    ld [warp_dest_position], a
    ld a, [hl]
    or $80
    ld [warp_transition], a
.direct:
    ld a, $0A               ; the warp state
    ld [player_state_request], a
    ld a, [map_group]
    ldh [hram_temp + 1], a
    ld a, [warp_dest_group]
    and 7
    ld [map_group], a
    ld a, [warp_dest_room]
    ld [room_index], a
    ld hl, first_character_record
    ld [hl], 3
    ld a, [warp_dest_position]
    ld c, a
    and $F0
    or 8
    ld l, player_object + obj_y
    ld [hl], a
    ld a, c
    swap a
    and $F0
    or 8
    ld l, player_object + obj_x
    ld [hl], a
    ld a, [warp_dest_group]
    bit 6, a
    jp nz, func_32dc
    ld a, [map_group]
    and a
    jp nz, func_32dc
    ldh a, [hram_temp + 1]  ; arriving in map group 0 from
    cp 3
    jr c, .both             ; groups 0-2
    jp z, func_32dc         ; group 3
    ld a, [room_section]
    inc a
    jp z, func_32dc         ; groups 4-7 out of a section
.both:
    call func_32dc
    jp func_3ab2
    .assert $ <= $4661

    .org $4662
; The record of the warp tile at cell 0xFF8D: the room's point record, or
; that of its sub-list for the cell, else the last record of the list.
func_04_4662:
    ld a, [map_group]
    ld hl, warp_source_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    ld e, a
.record:
    ld a, [hl+]
    bit 7, a
    jp nz, .last
    ld d, a
    ld a, [hl+]
    cp e
    jp nz, .next
    bit 6, d
    jp nz, .sub_list
    ld a, d
    and $0F
    jr z, .result           ; a point record; edge records are passed over
.next:
    inc hl
    inc hl
    jp .record
.sub_list:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ldh a, [hram_temp + 3]  ; the cell is the key there
    ld e, a
    jp .record
.last:
    inc hl
    .assert $ == $4695
.result:
    ld a, [hl+]
    ld [warp_dest_room], a
    ld a, [hl]
    swap a
    .inside $469D
    and $0F
    ld [warp_dest_group], a
    ld a, [hl]
    and $0F
    ld [warp_transition], a
    ret
    .assert $ == $46A8

; While the controlled character leaves through the top or bottom edge, the
; room's edge record for that part of the edge: the request, 0 in 0xCEC0,
; and the D000 record made the controlled one again if it was not.
func_04_46a8:
    ld a, [screen_transition]
    bit 2, a
    ret z
    ld a, [transition_direction]
    rrca
    ret c                   ; the right or left edge
    call func_04_4722
    ld hl, bit_mask_table_address
    rst $10
    ld c, [hl]
    ld a, [map_group]
    ld hl, warp_source_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    ld e, a
.record:
    ld a, [hl+]
    bit 7, a
    ret nz                  ; no edge record
    ld d, a
    ld a, [hl+]
    cp e
    jr nz, .next
    bit 6, d
    jr nz, .sub_list        ; keyed by the room all the same
    ld a, d
    and c
    jr nz, .found
.next:
    inc hl
    inc hl
    jr .record
.sub_list:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jr .record
.found:
    ld a, [hl+]
    ld [warp_dest_room], a
    ld a, [hl]
    swap a
    and $0F
    ld [warp_dest_group], a
    ld a, [hl]
    and $0F
    bit 1, b
    jr z, .up
    or $40                  ; leaving downward
.up:
    ld [warp_transition], a
    ld a, [controlled_object_page]
    cp $D0
    jr z, .found_it
    call func_04_4712
.found_it:
    xor a
    ld [loader_scratch], a
    ret
    .assert $ <= $4712

    .org $4712
; The D000 record controlled again, and the room loaded at once. HL kept.
func_04_4712:
    push hl
    call func_32f1
    pop hl
    ld a, 1
    ld [warp_transition], a
    .inside $471E
    ld [warp_pending], a
    ret
    .assert $ <= $4722

    .org $4722
; A = the edge bit: transition_direction (0 or 2), plus 1 on the right part
; (x from 0x60 in map groups 0-3, from 0x80 in groups 4-7); B = the direction.
func_04_4722:
    ld a, [transition_direction]
    ld b, a
    ld a, [map_group]
    cp 4
    ld a, [first_character_record + obj_x]
    jr nc, .wide
    cp $60
    jr .part
.wide:
    cp $80
.part:
    ld a, b
    ret c
    inc a
    ret
    .assert $ <= $473C

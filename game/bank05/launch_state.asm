; State 9 of the controlled character: thrown straight up out of the
; picture, to the floor above or back down into the room with a shake; and
; the hop off a blocked landing tile onto a free neighbouring cell.
    .include "shared_names.inc"
    .bank 5

    .org $4FC4
func_05_4fc4:
    call func_1832
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $4FCB
    .dw .launch, .to_floor_above, .and_back
    .dw func_05_5043.above, func_05_5043.falling_back, func_05_5043.recover, func_05_5043.hop
    .assert $ == $4FD9
.launch:
    call func_2b57
    xor a
    ld [screen_transition], a
    ld [front_attack_type], a
    ld bc, $FC00
    call func_2358          ; HL on the record
    ld l, obj_counter
    ld [hl], $0A
    ld a, [player_state_request_args]
    and 1                   ; 1 falls back
    inc a
    dec l
    ld [hl], a              ; sub_state
    ld a, $81
    ld [player_airborne], a
    ret
    .assert $ <= $4FFF
    .org $4FFF
; Out of the picture: the room change to the same place one floor up.
.to_floor_above:
    call func_05_5043
    ret c
    ld hl, section_floor
    inc [hl]
    call func_2d65
    ld [warp_dest_room], a
    call func_2054
    ld [warp_dest_position], a
    ld a, [map_group]
    or $80
    ld [warp_dest_group], a
    ld a, 6
    ld [warp_transition], a
    ld a, 3
    ld [warp_pending], a
    ret
    .assert $ <= $5029
    .org $5029
.and_back:
    call func_05_5043
    ret c
    ld a, 1
    ld [screen_transition], a
    call func_23aa
    inc l
    ld [hl], $1E            ; counter
    ld a, 8
    call func_24a7
    ld a, 2
    jp func_2a51
    .assert $ <= $5043

; The rise: carry while the character is still in the picture. The launch
; pose changes after 10 frames.
    .org $5043
func_05_5043:
    ld c, $0C
    call func_1f04
    call func_2a36
    ld hl, first_character_record + obj_counter
    ld a, [hl]
    and a
    jr z, .limit
    dec [hl]
    ld a, 4
    call z, func_2a51
.limit:
    call func_2130
    ld hl, first_character_record + obj_z
    cp [hl]
    ret
    .assert $ <= $5062
; The steps after the rise.
    .org $5062
.above:
    call func_2391          ; HL = counter
    ret nz
    dec l
    inc [hl]                ; sub_state 4
    ld bc, $FF00
    jp func_2358
    .assert $ == $506E
.falling_back:
    ld c, $20
    call func_1f04
    ret nz
    call func_1432
    cp 7
    jr z, func_05_50a5
    call func_23aa
    inc l
    ld [hl], $1E
    ld a, 2
    jp func_2a51
    .assert $ <= $5087
    .org $5087
.recover:
    call func_2391
    ret nz
.done:
    xor a
    ld [player_airborne], a
    jp func_05_5ba7
    .assert $ == $5092
; The hop: its landing place is the new respawn place.
.hop:
    call func_2a36
    call func_05_5d53
    ld c, $20
    call func_1f04
    jp nz, func_05_5c88
    call func_1108
    jr .done
    .assert $ == $50A5

; Off tile 7 toward the first free neighbour: down, left, up, right. With
; none free the character stays on the tile, back in normal control.
func_05_50a5:
    call func_2054
    ld c, a
    ld b, 2
.try:
    ld a, b
    ld hl, hop_offsets
    add a, l
    ld l, a
    ld a, [hl]
    add a, c
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    jr z, .found
    jp launch_hop_next
.found:
    ld hl, first_character_record + obj_direction
    ld [hl], b
    inc l
    ld a, b
    add a, a
    add a, a
    add a, a
    ld [hl], a              ; angle
    ld l, obj_z
    ld [hl], $FF
    ld bc, $FD00
    call func_2358
    ld l, obj_speed
    ld [hl], $14
    ld l, obj_state
    ld [hl], 9
    inc l
    ld [hl], 6
    ld a, 4
    jp func_2a51
    .assert $ <= $50E4

; The neighbouring cell by direction.
    .org $50E4
hop_offsets:
    .db $F0, $01, $10, $FF
    .assert $ == $50E8

; The hop's next direction (free room); once round all four, none.
    .org $7FDC
launch_hop_next:
    inc b
    res 2, b
    ld a, b
    cp 2
    jp nz, func_05_50a5.try
    jp func_05_5043.done
    .assert $ <= $7FE8

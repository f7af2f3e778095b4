; Hooks of the controlled character's walk: the hole pull to the centre of
; a hole cell and into the fall, the push event that starts the healing jump
; once, and the hops onto a raised block and out of held floor.
    .include "shared_names.inc"
    .bank 5

; The hole pull: a pixel toward the cell centre every 4 frames on each axis;
; near the centre the character falls (state 2 now for id 0, else asked
; for).
    .org $5DD9
func_05_5dd9:
    ld h, d
    ld l, obj_knockback_counter
    ld [hl], 0
    ld l, obj_state
    ld a, [hl]
    cp 2
    ret z
    ld a, [player_tile_frames]
    cp $10
    call nc, func_05_5dd1   ; the facing held from the 16th frame
    and 3
    jr z, .y
    dec a
    ret nz
    ld l, obj_x
    ld a, [hl]
    call .pull
    jr .centred
.y:
    ld l, obj_y
    ld a, [hl]
    add a, 5                ; the cell under the feet
    call .pull
.centred:
    ld l, obj_y
    ld a, [hl]
    and $0F
    sub 7
    cp 3
    ret nc
    ld l, obj_x
    ld a, [hl]
    and $0F
    sub 7
    cp 3
    ret nc
    call func_2b57
    ld h, d
    ld l, obj_knockback_counter
    ld [hl], 0
    xor a
    ld [player_state_request_args + 1], a
    ld l, obj_id
    ld a, [hl]
    and a
    ld a, 2
    jp z, func_05_5471
    ld [player_state_request], a
    ret
; The coordinate at HL one pixel toward the centre of the cell of A.
.pull:
    and $F0
    add a, 8
    cp [hl]
    jr c, .down
    inc [hl]
    ret
.down:
    dec [hl]
    ret
    .assert $ <= $5E3D

; The push event: 90 frames pushing left at cell 0x14 of room 0x82 of map
; group 3 start the healing jump, once; the walk's frame ends there.
    .org $5E3D
func_05_5e3d:
    ld a, [player_once_flags]
    bit 1, a
    ret nz
    ld a, [map_group]
    cp 3
    ret nz
    ld a, [room_index]
    cp $82
    ret nz
    ld a, [player_tile_position]
    cp $14
    ret nz
    ld a, [first_character_record + obj_direction]
    cp 3
    ret nz
    call func_2a80          ; carry while pushing against that side
    ret nc
    ld hl, push_event_counter
    inc [hl]
    ld a, [hl]
    cp $5A
    ret c
    ld hl, player_once_flags
    set 1, [hl]
    pop hl                  ; the walking step's return
    ld a, 5
    jp func_05_5471
    .assert $ <= $5E74

; The hops: out of held floor, or, in map group 0, onto the raised block the
; character pushes against.
    .org $5E74
func_05_5e74:
    ld a, [player_ground_type]
    cp 8
    jr z, func_05_5ed3
    ld a, [map_group]
    and a
    ret nz
    ld a, [player_input_angle]
    and $E7                 ; a straight direction only
    ret nz
    call func_2a80
    ret nc
    ld a, [first_character_record + obj_direction]
    add a, a
    ld hl, raised_block_offsets
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    call func_1423          ; A = the tile, L = its cell
    cp $20
    ret nz
    ld a, 1
    call func_05_5f42       ; jump target of kind 1 on cell L
    ld a, [first_character_record + obj_direction]
    ld c, a
    add a, a
    add a, c
    ld hl, raised_block_hops
    rst $10
    ld e, obj_speed
    ld a, [hl+]
    ld [de], a
    inc e                   ; the top speed
    ld [de], a
    ld e, obj_speed_z
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld a, $81
    ld [player_airborne], a
    jp func_05_4df1
    .assert $ == $5EBF
; Where the raised block must be, (dy, dx) by direction.
raised_block_offsets:
    .db -12, 0, 0, 7, 8, 0, 0, -8
; The hop onto it: speed, speed_z by direction.
raised_block_hops:
    .db $23, $40, $FE, $14, $60, $FE, $0F, $40, $FE, $14, $60, $FE
    .assert $ == $5ED3

; The hop out of held floor in a straight d-pad direction, unless its
; landing point is solid: Z when it starts.
func_05_5ed3:
    ld a, [player_input_angle]
    ld c, a
    and $E7
    ret nz
    ld a, c
    rrca
    rrca
    rrca
    ld e, a
    add a, a
    ld hl, held_hop_offsets
    rst $10
    ld a, [first_character_record + obj_y]
    add a, [hl]
    ld b, a
    inc hl
    ld a, [first_character_record + obj_x]
    add a, [hl]
    ld c, a
    call func_14bf          ; carry when solid
    jr nc, .free
    xor a
    inc a
    ret
.free:
    ld a, [player_input_angle]
    ld [first_character_record + obj_angle], a
    ld a, [player_pose_owner_flags]
    and a
    jr nz, .facing
    ld a, e
    ld [first_character_record + obj_direction], a
.facing:
    ld a, e
    ld c, a
    add a, a
    add a, c
    ld hl, held_hops
    rst $10
    ld e, obj_speed
    ld a, [hl+]
    ld [de], a
    inc e
    ld [de], a
    ld e, obj_speed_z
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    call func_05_5f3b       ; no jump target
    ld a, $81
    ld [player_airborne], a
    xor a
    ret
    .assert $ <= $5F27
    .org $5F27
; The landing test point, (dy, dx) by the d-pad's direction.
held_hop_offsets:
    .db -5, 0, 0, 9, 27, 0, 0, -10
; speed, speed_z by the d-pad's direction.
held_hops:
    .db $0F, $60, $FE, $14, $60, $FE, $1E, $40, $FE, $14, $60, $FE
    .assert $ == $5F3B

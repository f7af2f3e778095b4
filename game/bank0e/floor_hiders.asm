; Id 0x72: creatures that hide in the floor cells of room_tile_map (0xFA
; free, 0xFE opened by one standing in it, 0xFB claimed by one on its way
; back). Each record comes out of a random free cell, rests there (liftable,
; shooting once) and hides again; lifted, it struggles free, hops about,
; claims the nearest free cell, hops round it and jumps in. Only the cell
; bytes change, never the room's picture.
    .include "shared_names.inc"
    .bank $0E

    .org $49FD
func_0e_49fd:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr z, .defeated
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    add a, a                ; the other party's type, bit 7 dropped
    cp 8
    jr c, .run
    ld l, hittable_object + obj_local_35
    ld [hl], 1
    jr .run
; The last of the id ends the fight; the others fall as ordinary enemies.
.defeated:
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    and a
    jr z, .last
    ld hl, $D000 + hittable_object + obj_id
.scan:
    ld a, h
    cp d
    jr z, .next
    ld a, [hl]
    cp $72
    jp z, func_27c6
.next:
    inc h
    bit 5, h                ; past page 0xDF
    jr z, .scan
.last:
    jp func_0e_450f
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4A32
    .dw func_0e_4a56, func_0e_4ade, func_0e_4a60, func_0e_4ade
    .dw func_0e_4ac4, func_0e_4ade, func_0e_4ade, func_0e_4ade
    .dw func_0e_4adf, func_0e_4af3, func_0e_4b1d, func_0e_4b37
    .dw func_0e_4b5e, func_0e_4b7a, func_0e_4b9b, func_0e_4bce
    .dw func_0e_4c11, func_0e_4c2b
    .assert $ == $4A56

func_0e_4a56:
    ld a, $72
    ld b, 0
    call func_0e_4565
    jp start_behaviour
    .assert $ == $4A60

; Lifted: by sub_state (DE still addresses state).
func_0e_4a60:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $4A63
    .dw func_0e_4a6b, func_0e_4a85, func_0e_4a99, func_0e_4a9f
    .assert $ == $4A6B

; Picked up: the held cell is free again at once.
func_0e_4a6b:
    ld a, $30
    ld [carried_object], a
    ld h, d
    ld l, e
    inc [hl]                ; sub_state 1
    inc l
    ld [hl], $78
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    call func_0e_4c7f
    ld a, 3
    call func_2772
    jp func_1dfa
    .assert $ == $4A85

; Held: struggling, twice as fast in the last 44 frames; free at 0.
func_0e_4a85:
    call count_down
    jr z, .free
    ld a, [hl]
    cp $2D
    call c, func_275f
    jp func_275f
.free:
    dec l
    ld [hl], 3              ; sub_state
    jp func_2b8a
    .assert $ == $4A99

func_0e_4a99:
    call func_0e_4c3c
    jp func_275f
    .assert $ == $4A9F

; Released or landed: it escapes with a hop.
func_0e_4a9f:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld l, hittable_object + obj_counter
    ld [hl], $8C
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    inc l
    ld [hl], $42            ; collision_reaction_row
    .assert $ == $4AAF
func_0e_4aaf:
    call angle_random
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld l, hittable_object + obj_speed_z
    ld [hl], $00
    inc l
    ld [hl], $FE
    ret
floor_hider_out:
    ld a, 1
    jp func_2772
    .assert $ == $4AC4

; While the aim is frozen: a shot at every marked frame.
func_0e_4ac4:
    ld a, [aim_freeze]
    and a
    jp z, func_0e_4c65
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    and a
    call nz, func_0e_4d54
.resting:
    ld hl, first_character_record
    call func_1d3d
    call func_2b75
    jp func_275f
    .assert $ == $4ADE

func_0e_4ade:
    ret

; Waits for the fight to be let go, then the music.
func_0e_4adf:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld h, d
    ld l, e
    inc [hl]                ; state 9
    inc l
    inc l
    ld [hl], $5A
    ld a, $2D
    ld [music_playing], a
    jp func_0c74
    .assert $ == $4AF3

; Hidden: one random cell of rows 1-8 a frame once the count is out (DE
; addresses state).
func_0e_4af3:
    call count_down
    ret nz
    inc [hl]
    call func_042f
    and $7F
    add a, $10
    ld c, a
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    cp $FA
    ret nz
    ld [hl], $FE
    ld h, d
    ld l, e
    inc [hl]                ; state 10
    inc l
    inc l
    ld [hl], $5A            ; counter
    ld l, hittable_object + obj_local_30
    ld [hl], c
    call func_2081
    xor a
    call func_2772
    jp func_1e27
    .assert $ <= $4B1D
    .org $4B1D

; Coming out: solid, not yet open to hits.
func_0e_4b1d:
    ld hl, first_character_record
    call func_1d3d
    call count_down
    jp nz, func_275f
    dec l
    dec l
    inc [hl]                ; state 11
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    inc l
    ld [hl], $59            ; collision_reaction_row
    jr floor_hider_out
    .assert $ <= $4B37
    .org $4B37

; Resting in the cell: one shot, then back in at the sequence's end.
func_0e_4b37:
    ld a, [aim_freeze]
    and a
    jr z, .rest
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 4
    ld a, 6
    jp func_2772
.rest:
    ld hl, first_character_record
    call func_1d3d
    call func_2b75
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_0e_4c65
    dec a
    call nz, func_0e_4d54
.tick:
    jp func_275f
    .assert $ == $4B5E

; Hopping about after the escape (DE addresses state).
func_0e_4b5e:
    call count_down
    jr z, .jump
    ld c, $12
    call func_1f04
    call z, func_0e_4aaf
    call walk_move
    jr func_0e_4b37.tick
.jump:
    ld l, e
    inc [hl]                ; state 13
    .assert $ == $4B72
; speed_z = -1.5; H = D.
func_0e_4b72:
    ld l, hittable_object + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FE
    ret
    .assert $ == $4B7A

; The high jump in place; the nearest free cell is claimed on landing.
func_0e_4b7a:
    ld c, $10
    call func_1f04
    jr z, .landed
    ld h, d
    ld l, hittable_object + obj_speed_z
    ld a, [hl+]
    or [hl]
    ret nz
    ld a, 4                 ; at the top
    jp func_2772
.landed:
    call func_0e_4cb6        ; leaves H = D
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld l, hittable_object + obj_state
    inc [hl]                ; 14
    call func_1e27
    jr func_0e_4b37.tick
    .assert $ <= $4B9B
    .org $4B9B

; Walking to the claimed cell's neighbour; a struck one skips the circling.
func_0e_4b9b:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_local_32
    call point_and_own_position
    cp c
    jp nz, move_toward_point
    ldh a, [hram_temp + 5]
    cp b
    jp nz, move_toward_point
    ld l, hittable_object + obj_local_35
    ld a, [hl]
    sub 1
    sbc a, a
    add a, 16               ; 15, or 16 when struck
    ld l, hittable_object + obj_state
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], $19
    ld l, hittable_object + obj_speed_z
    ld [hl], $60
    inc l
    ld [hl], $FE
    call func_1dfa
    jp func_0e_4bce.anim
    .assert $ <= $4BCE
    .org $4BCE

; Hopping round the claimed cell, four landings unless struck.
func_0e_4bce:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp nz, func_275f        ; the crouch
    ld c, $10
    call func_1f04
    jr z, .landed
    call func_0e_4d36
    ret c
    jp move_toward_point
.landed:
    ld h, d
    call func_0e_4b72
    ld l, hittable_object + obj_local_35
    bit 0, [hl]
    jr nz, .last
    ld l, hittable_object + obj_counter
    ld a, [hl]
    cp 3
    jr nc, .last
    inc [hl]
    jr .anim
.last:
    ld l, hittable_object + obj_state
    inc [hl]                ; 16
.anim:
    ld a, 5
    call func_2772
    jp floor_hider_step
    .assert $ <= $4C09
    .org $4C09
; The next neighbour clockwise, added to the target as one 16-bit value.
floor_hider_diagonals:
    .db $F0, $10, $10, $10, $10, $F0, $F0, $F0
    .assert $ == $4C11

; Facing the claimed cell for the jump in (DE addresses state).
func_0e_4c11:
    ld h, d
    ld l, e
    inc [hl]                ; state 17
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_local_34
    ld a, [hl]
    inc a
    and 3
    add a, a
    add a, a
    add a, a
    ld l, hittable_object + obj_angle
    ld [hl], a
.tick:
    jp func_275f
    .assert $ == $4C2B

func_0e_4c2b:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jr nz, func_0e_4c11.tick
    ld c, $18
    call func_1f04
    jp z, func_0e_4c65
    jp func_1fdb
    .assert $ == $4C3C

; A thrown record on the ground: onto one of the id resting in its cell,
; both hide; onto a free or claimed cell, it hides (and the caller's
; animation tick is dropped).
func_0e_4c3c:
    ld e, hittable_object + obj_z
    ld a, [de]
    and a
    ret nz
    ld h, high(first_character_record)
.page:
    ld a, h
    cp d
    jr z, .next
    call func_0e_4c88
    jr z, .both
.next:
    inc h
    bit 5, h
    jr z, .page
    call func_1432
    and $FE                 ; 0xFA or 0xFB
    cp $FA
    ret nz
    jr .hide
.both:
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    jr func_0e_4c88.other_hides
    .org $4C64
.hide:
    pop hl
    .assert $ == $4C65
func_0e_4c65:
    ld b, 3
    call func_24af
    ld h, d
    .assert $ == $4C6B
; Into hiding, the record of page H.
func_0e_4c6b:
    ld l, hittable_object + obj_state
    ld [hl], 9
    inc l
    inc l
    ld [hl], $78            ; counter
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_local_35
    ld [hl], 0
    ld l, hittable_object + obj_draw_flags
    res 7, [hl]
    .assert $ == $4C7F
; The cell held by the record of page H is free again.
func_0e_4c7f:
    ld l, hittable_object + obj_local_30
    ld l, [hl]
    jp floor_hider_free_cell
    .assert $ <= $4C88
    .org $4C88

; Z when the record of page H is of the id, in our cell, and our cell is an
; opened one. H kept.
func_0e_4c88:
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $72
    ret nz
    push hl
    push de
    ld d, h
    ld e, hittable_object + obj_y
    call func_2059
    pop de
    ld c, a
    call func_2054
    cp c
    jr nz, .done
    call func_1432
    cp $FE
.done:
    pop hl
    ret
; B, C = its y, x.
.other_hides:
    call func_0e_4c6b
    call func_3ac6
    jr nz, func_0e_4c3c.hide
    jp floor_hider_effect
    .assert $ <= $4CB6
    .org $4CB6

; Claims the free cell nearest to ours (the lowest index of equals) and
; aims at its neighbour on our side.
func_0e_4cb6:
    call func_2054
    ld c, a
    ld b, $FF
    ld hl, room_tile_map
.cell:
    ld a, [hl]
    cp $FA
    call z, func_0e_4d10
    inc l
    ld a, l
    cp $B0
    jr nz, .cell
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl-]
    ld [hl], a              ; local_30
    call floor_hider_claimed_cell
    ld [hl], $FB
.aim:
    call func_0e_4cf8
    ld a, [hl-]
    ldh [hram_temp + 4], a
    ld a, [hl]
    ldh [hram_temp + 5], a
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    call func_1e6f
    add a, 4
    and $18
    rrca
    rrca
    rrca
    ld e, hittable_object + obj_local_34
    ld [de], a
    ld hl, floor_hider_neighbours
    rst $10
    jp floor_hider_to_neighbour
    .assert $ == $4CF8

; local_32, local_33 = the centre of cell local_31; HL ends at local_33.
func_0e_4cf8:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl+]
    ld c, a
    and $F0
    add a, 8
    ld [hl+], a
    ld a, c
    swap a
    and $F0
    add a, 8
    ld [hl], a
    ret
    .assert $ <= $4D0C
    .org $4D0C
floor_hider_neighbours:
    .db $F0, $01, $10, $FF
    .assert $ == $4D10

; Cell L against cell C by rows plus columns; a nearer one than B is kept
; in local_31 and B. HL and C kept.
func_0e_4d10:
    push hl
    ld a, l
    and $0F
    ld h, a
    ld a, c
    and $0F
    sub h
    jr nc, .columns
    cpl
    inc a
.columns:
    ld h, a
    ld a, l
    and $F0
    ld l, a
    ld a, c
    and $F0
    sub l
    jr nc, .rows
    cpl
    inc a
.rows:
    swap a
    add a, h
    pop hl
    cp b
    ret nc
    ld b, a
    ld a, l
    ld e, hittable_object + obj_local_31
    ld [de], a
    ret
    .assert $ == $4D36

; Carry when within a pixel of the point two above the target (B, C
; that point; our y, x in hram_temp).
func_0e_4d36:
    ld h, d
    ld l, hittable_object + obj_local_32
    call point_and_own_position
    dec b
    dec b
    ld a, c
    sub [hl]
    cp 2
    ret nc
    ld a, b
    ld l, hittable_object + obj_y
    sub [hl]
    cp 2
    ret
; HL = the step toward our side.
floor_hider_to_neighbour:
    ld e, hittable_object + obj_local_31
    ld a, [de]
    add a, [hl]
    ld [de], a
    jp func_0e_4cf8
    .assert $ <= $4D54
    .org $4D54

; A shot aimed at the player, 4 pixels up; DE addresses anim_param.
func_0e_4d54:
    xor a
    ld [de], a
    ld b, $31
    call new_linked_secondary
    ret nz
    inc l                   ; its y
    ld a, [hl]
    sub 4
    ld [hl], a
    ld l, secondary_object + obj_sub_id
    ld [hl], 1
    ret
    .assert $ <= $4D66

    .org $7F60
floor_hider_step:
    ld e, hittable_object + obj_local_34
    ld a, [de]
    inc a
    and 3
    ld [de], a
    add a, a
    ld hl, floor_hider_diagonals
    rst $10
    ld e, hittable_object + obj_local_32
    jp func_2362
; The other record's effect at B, C (HL its id).
floor_hider_effect:
    ld [hl], 3
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
    jp func_0e_4c3c.hide
    .assert $ <= $7F80

; With no free cell the claim takes the index its last choice left in
; local_31, and a neighbour of a cell of the bottom row lies past the map's
; 176 cells: no 0xFB is written there, nor, later, the 0xFA that frees the
; cell, where both would land in the room variables after the map.
    .org $7EE3
; HL on cell A for the claim; past the map the claim writes nothing and
; the aim goes on.
floor_hider_claimed_cell:
    ld l, a
    ld h, high(room_tile_map)
    cp $B0
    ret c
    add sp, 2               ; the caller's return dropped
    jp func_0e_4cb6.aim
; Cell L free again, unless it lies past the map.
floor_hider_free_cell:
    ld a, l
    cp $B0
    ret nc
    ld h, high(room_tile_map)
    ld [hl], $FA
    ret
    .assert $ <= $7EF7

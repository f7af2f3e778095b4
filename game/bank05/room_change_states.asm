; State 0x0A of the controlled character: its part of a room change. The
; kind in the low nibble of warp_transition picks a routine; the kinds on
; the ground turn and place the character or walk it over the screen edge,
; the airborne kinds drop it in, jump it up, throw it in, spin it through a
; cutscene or sink it into the floor.
    .include "shared_names.inc"
    .bank 5

    .org $49DF
func_05_49df:
    ld a, [warp_transition]
    and $0F
    rst $00
    .assert $ == $49E5
arrival_kind_table:
    .dw func_05_4a05        ; 0 face by the tile
    .dw func_05_4a12        ; 1 face, respawn point
    .dw func_05_4a54        ; 2 room change at once
    .dw func_05_4a5e        ; 3 walk over the edge
    .dw func_05_4b21        ; 4
    .dw func_05_4b32        ; 5 drop in from above
    .dw func_05_4b83        ; 6 jump up from below
    .dw func_05_4bde        ; 7 thrown in
    .dw func_05_4c55        ; 8 spinning rise
    .dw func_05_4d41        ; 9 sink into the floor
    .dw func_05_4a08        ; 0x0A
    .dw func_05_4d6f        ; 0x0B drop in, then a scene
    .dw func_05_4a25        ; 0x0C face by the request
    .dw func_05_4a08        ; 0x0D
    .dw func_05_4a0b        ; 0x0E snap to the cell
    .dw func_05_4dae        ; 0x0F hidden until asked
    .assert $ == $4A05

func_05_4a05:
    call func_05_4a30
    .assert $ == $4A08
func_05_4a08:
    jp func_05_5ba7
    .assert $ == $4A0B

; On the left edge of its cell, then as kind 1.
func_05_4a0b:
    call func_2099          ; HL = x
    ld a, [hl]
    and $F0
    ld [hl], a
    .assert $ == $4A12
func_05_4a12:
    call func_05_4a30
    .assert $ == $4A15
; The groups from 6 on keep no respawn point; the character only turns.
.tail:
    ld a, [map_group]
    cp 6
    jr nc, func_05_4a05
    call func_10ce
    call func_1108
    jp func_05_5ba7
    .assert $ == $4A25

func_05_4a25:
    ld a, [player_state_request_args]
    and 3
    ld [first_character_record + obj_direction], a
    jp func_05_5ba7
    .assert $ == $4A30

; Faces the way the tile underfoot says, else down.
func_05_4a30:
    call func_1432
    ld hl, arrival_facing_lists
    call func_1ddd
    jr c, .found
    ld a, 2
.found:
    ld e, obj_direction
    ld [de], a
    ret
    .assert $ == $4A41

; By room_type; the lists share their bytes.
arrival_facing_lists:
    .dw .none, .none, .none, .stairs, .sides, .sides
.stairs:
    .db $36, 0
.sides:
    .db $44, 3, $45, 1
.none:
    .db 0
    .assert $ == $4A54

func_05_4a54:
    ld a, 3
    ld [warp_pending], a
    ld a, $6E
    jp func_0c74
    .assert $ == $4A5E

; Kind 3: before the room change a walk out over the edge, after it a walk
; in from the edge or a place on a cell.
func_05_4a5e:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, arrival_walk_directions.walk
.start:
    call func_23aa          ; HL = sub_state
    inc l
    ld [hl], $10            ; counter
    ld hl, arrival_walk_directions
    ld a, [warp_transition]
    bit 6, a
    jr z, .up
    inc l
    inc l
.up:
    ld a, [hl+]
    ld [first_character_record + obj_direction], a
    ld a, [hl]
    ld [first_character_record + obj_angle], a
    call func_05_5bdf
    call func_05_5bae
    ld a, [warp_transition]
    rla
    jr nc, arrival_walk_directions.before
    ld a, [warp_dest_position]
    jr arrival_walk_directions.after
    .assert $ == $4A91
arrival_walk_directions:
    .db 0, $00              ; up
    .db 2, $10              ; down
    .assert $ == $4A95
.before:
    ld a, $6E
    jp func_0c74
; 0xFF walks in at the edge's middle, 0xF0-0xFE at the column of the low
; nibble, anything else is the cell to stand on.
.after:
    cp $F0
    jr c, .cell
    inc a
    jr z, .edge
    call .edge
    ld a, [warp_dest_position]
    and $0F
    swap a
    ld b, a
    ld a, [map_group]
    and 4                   ; the large rooms are half a cell further in
    add a, a
    add a, b
    ld [first_character_record + obj_x], a
    ret
.cell:
    ld hl, first_character_record + obj_y
    call func_2076
    ld hl, first_character_record + obj_counter
    ld [hl], $1C
    jp func_05_5ba7
; The walk has ended.
.ended:
    xor a
    ld [cutscene_active], a
    ld a, [warp_transition]
    add a, a
    jp c, func_05_4a12.tail
    swap a                  ; bits 4-5: what the play loop is asked for
    rrca
    and 3
    jp room_change_walk_out_asked
    .assert $ <= $4ADA

    .org $4ADA
.edge:
    ld hl, cutscene_active
    ld [hl], 1
    ld a, $1C
    ld [first_character_record + obj_counter], a
    ld a, [map_group]
    and 4
    rrca
    ld b, a
    ld a, [warp_transition]
    and $40
    swap a
    or b
    ld hl, arrival_edge_positions
    add a, l
    ld l, a
    ld a, [hl+]
    ld [first_character_record + obj_y], a
    ld a, [hl]
    ld [first_character_record + obj_x], a
    ret
; Waits out the screen transition, then walks the frames of the counter.
.walk:
    ld hl, screen_transition
    ld a, [hl]
    and $0A
    ret nz
    ld [hl], a
    call func_2a36
    call func_2391
    jp nz, func_05_5c88
    ld hl, screen_transition
    ld [hl], 1
    jr .ended
    .assert $ == $4B19

; (y, x) by the edge walked from and the room's size.
arrival_edge_positions:
    .db $80, $50            ; bottom edge, small room
    .db $B0, $78            ; bottom edge, large room
    .db $F0, $50            ; above the top edge, small room
    .db $F0, $78            ; above the top edge, large room
    .assert $ == $4B21

func_05_4b21:
    ld a, [warp_transition]
    rla
    jp c, func_05_4a05
    ld a, 1
    ld [warp_pending], a
    ld a, $6E
    jp func_0c74
    .assert $ == $4B32

; Kind 5: drop in from above the screen.
func_05_4b32:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, .falling, func_05_4c2d.count
.start:
    call func_23aa
    ld bc, $0020
    call func_2358          ; HL on the record
    call func_2130
    ld l, obj_z
    ld [hl], a
    ld l, obj_y
    ld a, [hl]
    sub 4
    ld [hl], a
    ld l, obj_direction
    ld [hl], 2
    ld a, 4
    jp func_2a51
.falling:
    call func_2a36
    ld c, $20
    call func_1f04
    ret nz
    call func_1432
    cp 7
    jr z, .seven
    ld hl, hazard_tile_table
    call func_1ddd
    jp c, func_05_5ba7      ; normal control deals with the hazard
.pause:
    jp func_05_4c2d
; Tile 7 is left by a hop in the groups 4 and 5.
.seven:
    ld a, [map_group]
    and 6
    cp 4
    jr nz, .pause
    jp func_05_50a5         ; the hop off it
    .assert $ <= $4B83

; Kind 6: jump up from below, steered by the player; or straight on to
; state 9.
    .org $4B83
func_05_4b83:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, .rising
.start:
    call func_23aa
    ld hl, player_state_request_args
    ld a, [hl]
    bit 7, a
    jr z, .jump
    rra
    and $0F
    ld [hl], a
    ld a, 9
    jp func_05_5471
.jump:
    ld bc, $FD00
    call func_2358
    ld l, obj_counter
    ld [hl], $78
    ld l, obj_y
    ld a, [hl]
    sub 4
    ld [hl], a
    ld a, 4
    call func_2a51
.rising:
    ld c, $18
    call func_1f04
    jr nz, .air
    call func_1432
    cp 7
    jp z, func_05_50a5
    jp func_05_5ba7
.air:
    call func_2a36
    call func_05_5d53
    ld hl, first_character_record + obj_speed
    ld [hl], $14
    ld a, [player_input_angle]
    ld [first_character_record + obj_angle], a
    call func_2aab
    jp func_05_5c88
    .assert $ <= $4BDE

; Kind 7: hidden a while, then thrown in with the screen shaking.
    .org $4BDE
func_05_4bde:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, .hidden, .thrown, func_05_4c2d.respawn
.start:
    call func_23aa
    inc l
    ld [hl], $78            ; counter
    ld l, obj_direction
    ld [hl], 2
    inc l
    ld [hl], $10            ; angle: down
    ld l, obj_speed
    ld [hl], $28
    call func_1e39
    ld a, 4
    call func_2a51
    ld a, $65
    jp func_0c74
.hidden:
    call func_2391
    ret nz
    call func_23aa
    inc l
    ld [hl], $30
    ld l, obj_draw_flags
    set 7, [hl]
    ld a, $10
    call func_24a7
    ld a, $85
    jp func_0c74
.thrown:
    call func_2a36
    call func_2391
    jp nz, func_05_5c88
    jr func_05_4c2d
    .assert $ <= $4C2D

; Landed: a pause of 0x1E frames in animation 2.
    .org $4C2D
func_05_4c2d:
    call func_23aa
    inc l
    ld [hl], $1E
    ld a, 2
    call func_2a51
    ld a, $87
    jp func_0c74
    .assert $ <= $4C3E
    .org $4C3E
.respawn:
    call func_10ce
    .assert $ == $4C41
.count:
    call func_2391
    ret nz
    jp func_05_5ba7
    .assert $ == $4C48

func_05_4c48:
    ld a, [frame_tick]
    rra
    ret nc
    .assert $ == $4C4D
func_05_4c4d:
    ld e, obj_direction
    ld a, [de]
    inc a
    and 3
    ld [de], a
    ret
    .assert $ == $4C55

; Kind 8: rises spinning while cutscene 0x15 plays, comes down facing down.
func_05_4c55:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, .rising, .slowing, .fading, .waiting, .sinking, .landing, .facing
.start:
    call func_23aa
    ld a, $FF
    ld [freeze_flags], a
    ld a, $80
    ld [cutscene_active], a
    ld a, $15
    ld [cutscene_request], a
    ld bc, $FF60
    call func_2358
    ld l, obj_counter
    ld [hl], $30
    call func_05_4df1
    call func_0c8e
    ld a, $B4
    call func_0c74
    jp func_2099
.rising:
    ld c, 2
    call func_1f04
    ld a, [frame_tick]
    and 3
    jr nz, .count
    ld hl, screen_vars + 7
    inc [hl]
    call func_05_4c4d
.count:
    call func_2391
    ret nz
    jp func_23aa
.slowing:
    ld c, 2
    call func_1f04
    call func_05_4c48
    ld a, [first_character_record + obj_speed_z + 1]
    bit 7, a
    ret nz
    ld hl, first_character_record + obj_counter
    ld [hl], $28
    ld a, 2
    call func_312f
    jp func_23aa
.fading:
    call func_05_4c48
    call func_2391
    ret nz
    ld hl, screen_state
    inc [hl]
    jp func_23aa
.waiting:
    call func_05_4c48
    ld a, [cutscene_state]
    cp 2
    ret nz
    call func_23aa
    inc l
    ld [hl], $28
    ret
.sinking:
    ld c, 2
    call func_1f04
    call func_05_4c48
    call func_2391
    ret nz
    jp func_23aa
.landing:
    ld c, 2
    call func_1f04
    ld a, [frame_tick]
    and 3
    ret nz
    call func_05_4c4d
    ld hl, screen_vars + 7
    dec [hl]
    ret nz
    ld hl, screen_state
    inc [hl]
    jp func_23aa
.facing:
    ld a, [freeze_flags]
    and $81
    jr z, .unfrozen
    ld a, [frame_tick]
    and 7
    ret nz
    jp func_05_4c4d
.unfrozen:
    ld a, [first_character_record + obj_direction]
    cp 2
    jp nz, func_05_4c4d
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    call func_10ce
    call func_1108
    call func_2af0
    jp func_05_5ba7
    .assert $ <= $4D41

; Kind 9: sinks into the floor, then asks for the room change until it
; comes.
    .org $4D41
func_05_4d41:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, .sinking
.start:
    call func_23aa
    ld l, obj_y
    ld a, [hl]
    add a, 8
    ld [hl], a
    call func_2099
    call func_2b57
    ld a, $0D
    call func_2a51
    ld a, $65
    jp func_0c74
.sinking:
    ld a, [first_character_record + obj_anim_param]
    inc a
    jp nz, func_2a36
    ld a, 3
    ld [warp_pending], a
    ret
    .assert $ == $4D6F

; Kind 0x0B: drops in from above at the speed_z it has, then becomes id 8
; for a scene.
func_05_4d6f:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .start, .falling, .after_scene
.start:
    call func_23aa
    call func_2130
    ld l, obj_z
    ld [hl], a
    ld l, obj_direction
    ld [hl], 2
    ld a, 4
    jp func_2a51
.falling:
    call func_2a36
    ld c, $0C
    call func_1f04
    ret nz
    xor a
    ld [freeze_flags], a
    ld a, 8
    call func_2a16          ; HL on the record
    ld l, obj_sub_id
    ld [hl], 2
    ret
    .assert $ == $4DA2
; Reached only when other code writes sub_state 2.
.after_scene:
    ld a, [freeze_flags]
    and $81
    ret nz
    call func_1e03
    jp func_05_5ba7
    .assert $ == $4DAE

; Kind 0x0F: hidden until a state is asked for.
func_05_4dae:
    call func_05_5468
    jp func_1e39
    .assert $ == $4DB4

; A walk out that asks the play loop for nothing would walk on for ever with
; the controls off: it hands the character back instead. In the free room at
; the end of the bank.
    .org $7F9A
room_change_walk_out_asked:
    ld [warp_pending], a
    ret nz
    jp func_05_5ba7
    .assert $ == $7FA1

; Ids 0x76 and 0x7E: a hovering boss that flickers out, hides, and shows
; itself again for one pass: an arc past the controlled character (0x76) or
; a straight charge (0x7E), or a flight to one of four marker cells whose
; tile it turns from 0x09 into 0x08. sub_id 0 plays alone near the
; character; any other sub_id is one of a linked pair (the 0x76 links them)
; that sends the character out of the room once no marker cell is left.
; The 0x7E carries a guard in front of it that takes the hits from there.
    .include "shared_names.inc"
    .bank $0E

    .org $5BEB
func_0e_5beb:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr nz, .hit
    ld bc, $0A07
    jp func_0e_5f7e
.hit:
    call func_0e_5fc2
    ret z                   ; no damage: the whole frame is skipped
.run:
    call func_0e_604b
    call func_0e_602e
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5C06
vanishing_hover_states:
    .dw func_0e_5c2a, func_0e_5c97, func_0e_5c97, func_0e_5c97
    .dw func_0e_5c97, func_0e_5c86, func_0e_5c97, func_0e_5c97
    .dw func_0e_5c98, func_0e_5ca9, func_0e_5cb6, func_0e_5cd5
    .dw func_0e_5cf0, func_0e_5cfb, func_0e_5d0c, func_0e_5cfb
    .dw func_0e_5d2c, func_0e_5d58
    .assert $ == $5C2A

func_0e_5c2a:
    ld a, $76
    ld [object_gfx_request_hittable_id], a
    call func_042f
    ld h, d
    ld l, hittable_object + obj_local_38
    ld [hl], a
    ld l, hittable_object + obj_direction
    ld [hl], $FF            ; the first facing always starts an animation
    ld l, hittable_object + obj_speed
    ld [hl], $46
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    and a
    jr z, func_0e_5c6d
    call func_3ea7
    jr nz, .tried
    ld [hl], $08
    ld l, secondary_object + obj_counter
    ld a, 4
    ld [hl+], a
    ld [hl], a
    ld [room_object_counter], a
    call vanishing_hover_partner
    jr nz, .alone
    ld l, hittable_object + obj_related_object
    ld a, hittable_object
    ld [hl+], a
    ld [hl], d
    ld e, hittable_object + obj_related_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
.alone:
    jp func_0e_5dd5
; No record for it: tried again next frame, and the fight's start then
; knows it may come late (A = 0xE0 from func_3ea7 into local_3c, which
; nothing else of the pair reads).
.tried:
    ld e, hittable_object + obj_local_3c
    ld [de], a
    ret
    .assert $ <= $5C6D

    .org $5C6D
; Alone: first flicker out for 60 frames where it was placed.
func_0e_5c6d:
    call func_1e27          ; draw_flags 0x82
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5C
    ld l, hittable_object + obj_counter
    ld [hl], 60
    ld a, 1
    ld [object_gfx_load_request], a
    inc a
    jp func_2772
    .assert $ <= $5C86

    .org $5C86
; Shaken, then thrown by a collision reaction; gone on landing.
func_0e_5c86:
    call launched_frame
    jp nc, func_2e28
    ld e, hittable_object + obj_counter2
    ld a, [de]
    dec a
    ret nz
    ld bc, $0A08
    jp func_184b
    .assert $ == $5C97

func_0e_5c97:
    ret
    .assert $ == $5C98

; The introduction waits for the hold, with the character's input frozen.
func_0e_5c98:
    ld a, [object_hold_counter]
    and a
    ret nz
    inc a
    ld [freeze_flags], a
.counter:
    ld h, d
    ld l, hittable_object + obj_counter
.next_45:
    ld [hl], 45
    ld l, e
    inc [hl]
    ret
    .assert $ == $5CA9

func_0e_5ca9:
    call count_down
    jp nz, flicker
    ld [hl], 31
    ld l, e
    inc [hl]
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $5CB6

func_0e_5cb6:
    call count_down
    jr z, .shown
    ld a, [hl]
    dec a
    jp nz, func_275f
    ld [freeze_flags], a
    ld bc, $0A05
    jp func_184b
.shown:
    ld [hl], 45
    ld l, e
    inc [hl]
    ld a, $2D
    ld [music_playing], a
    jp func_0c74
    .assert $ == $5CD5

; Flicker out, then hide: longer once after a damaging hit.
func_0e_5cd5:
    call count_down
    jp nz, flicker
    ld [hl], 16
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_local_37
    bit 1, [hl]
    jr z, .hide
    res 1, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], 60
.hide:
    jp func_1e39
    .assert $ <= $5CF0

    .org $5CF0
func_0e_5cf0:
    call count_down
    ret nz
    ld [hl], 24
    ld l, e
    inc [hl]
    jp func_0e_5e45
    .assert $ == $5CFB

; Flicker in; then the pass (13) or the flight to a cell (15).
func_0e_5cfb:
    call count_down
    jp nz, flicker
    ld [hl], 48
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $5D0C

; The arc: a turn and a dropped object every 8 frames.
func_0e_5d0c:
    call count_down
    jp z, func_0e_5f3b
    ld a, [hl]
    and 7
    jr nz, .move
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    ld l, hittable_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
    call face_angle
.move:
    call func_0e_5f49
    call func_1fdb
    jp func_275f
    .assert $ == $5D2C

; Fly to the claimed cell's centre; close enough, start converting it.
func_0e_5d2c:
    ld h, d
    ld l, hittable_object + obj_local_34
    call point_and_own_position
    sub c
    add a, 12
    cp 25
    jr nc, .fly
    ldh a, [hram_temp + 5]
    sub b
    add a, 7
    cp 15
    jr nc, .fly
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_angle
    ld a, [hl]
    cp 16
    sbc a, a
    add a, 5                ; 4 below angle 16, else 5
    ld l, hittable_object + obj_direction
    ld [hl], a
    jp func_2772
.fly:
    call move_toward_point
    jp func_275f
    .assert $ == $5D58

func_0e_5d58:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_0e_5f3b      ; the animation is over
    dec a
    dec a
    ret nz
    call func_0e_5f54
    ret nz
    ld e, hittable_object + obj_anim_param
    ld a, 2
    ld [de], a
    ret
    .assert $ == $5D6F

; Id 0x7E: as 0x76, and the guard's arc after every run frame.
func_0e_5d6f:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr nz, .hit
    ld bc, $0A06
    jp func_0e_5f7e
.hit:
    call func_0e_5fc2
    ret z
.run:
    call func_0e_5d86
    jp func_0e_5fec
    .assert $ == $5D86

func_0e_5d86:
    call func_0e_604b
    call func_0e_602e
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5D90
guarded_hover_states:
    .dw func_0e_5db4, func_0e_5c97, func_0e_5c97, func_0e_5c97
    .dw func_0e_5c97, func_0e_5c86, func_0e_5c97, func_0e_5c97
    .dw func_0e_5c98, func_0e_5ca9, func_0e_5dee, func_0e_5cd5
    .dw func_0e_5df8, func_0e_5e06, func_0e_5e39, func_0e_5e06
    .dw func_0e_5d2c, func_0e_5d58
    .assert $ == $5DB4

; Never without its guard: no free record, try again next frame (which
; the fight's start then knows of).
func_0e_5db4:
    ld a, $7E
    ld [object_gfx_request_hittable_id], a
    ld b, $3B
    call guarded_hover_guard
    ret nz
    call func_042f
    ld h, d
    ld l, hittable_object + obj_local_38
    ld [hl], a
    ld l, hittable_object + obj_direction
    ld [hl], $FF
    ld l, hittable_object + obj_speed
    ld [hl], $3C
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    and a
    jp z, func_0e_5c6d
    .assert $ == $5DD5

; One of the pair: health raised, and the fight's start, told what the
; hold was before it.
func_0e_5dd5:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_health
    ld a, [hl]
    add a, 6
    ld [hl], a
    ld l, hittable_object + obj_local_36
    ld [hl], a
    ld a, [object_hold_counter]
    ld c, a
    ld a, $76
    ld b, 0
    jp vanishing_pair_start
    .assert $ <= $5DEE

    .org $5DEE
func_0e_5dee:
    call count_down
    jp nz, func_275f
    jp func_0e_5c98.next_45
    .assert $ <= $5DF8

    .org $5DF8
func_0e_5df8:
    call count_down
    ret nz
    ld [hl], 48
    ld l, e
    inc [hl]
    call func_0e_5e7b
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $5E06

; Shown at once, shaking across the facing, less and less; at the end
; exactly at the appearance point.
func_0e_5e06:
    call count_down
    jr nz, .shake
    ld [hl], 48
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_local_39
    ld a, [hl+]
    ld b, [hl]
    jp guarded_hover_settle
.shake:
    ld a, [hl]
    ld b, a
    and $3C
    rrca
    rrca
    bit 1, b
    jr z, .side
    cpl
    inc a
.side:
    ld c, a
    ld l, hittable_object + obj_direction
    bit 0, [hl]
    ld l, hittable_object + obj_local_3a
    ld e, hittable_object + obj_x
    jr z, .add
    dec l
    ld e, hittable_object + obj_y
.add:
    ld a, [hl]
    add a, c
    ld [de], a
    ret
    .assert $ <= $5E39

    .org $5E39
func_0e_5e39:
    call count_down
    jp z, func_0e_5f3b
    call func_1fdb
    jp func_275f
    .assert $ == $5E45

; Id 0x76's showing place: the turn of the arc follows the half of the
; room the character is in.
func_0e_5e45:
    ld bc, vanishing_hover_offsets
    call func_0e_5ea3
    jr nz, .near
    ld a, b
    jr .set
.near:
    ldh a, [player_y_copy]
    cp $58
    ld h, d
    ld l, hittable_object + obj_local_31
    ld [hl], $FE
    jr c, .first
    ld [hl], $02
.first:
    ccf
    ld a, b
    adc a, low(vanishing_hover_first_angles)
    ld l, a
    ld h, high(vanishing_hover_first_angles)
    ld a, [hl]
.set:
    ld e, hittable_object + obj_angle
    ld [de], a
    jp face_angle
    .assert $ <= $5E6B

    .org $5E6B
vanishing_hover_offsets:
    .db $E0, $20, $20, $20, $20, $E0, $E0, $E0
vanishing_hover_first_angles:
    .db $18, $10, $00, $18, $08, $00, $10, $08
    .assert $ == $5E7B

; Id 0x7E's showing place: near the character it charges straight at it.
func_0e_5e7b:
    ld bc, guarded_hover_offsets
    call func_0e_5ea3
    jr z, .set
    ld a, b
    add a, a
    add a, a
    xor $10
    ld b, a
.set:
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld c, [hl]
    ld l, hittable_object + obj_local_39
    ld [hl+], a
    ld [hl], c
    jp face_angle
    .assert $ <= $5E9B

    .org $5E9B
guarded_hover_offsets:
    .db $D8, $00, $00, $28, $28, $00, $00, $D8
    .assert $ == $5EA3

; Where to show itself: on some appearances of a pair a marker cell that
; still shows tile 0x09 (claimed at once in the map byte), else a corner
; of offset table BC around the character. Z with B = the angle to the
; cell, or NZ with B = the offset pair's index.
func_0e_5ea3:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .near
    ld h, d
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    inc a
    and $0F
    ld [hl], a
    push bc
    ld hl, vanishing_hover_cell_turns
    call func_0205
    jr z, .none
    call func_042f
    and 3
    ld c, a
    ld b, 4
.try:
    ld a, c
    inc a
    and 3
    ld c, a
    ld hl, vanishing_hover_cells
    add a, l
    ld l, a
    ld l, [hl]
    ld h, high(room_tile_map)
    ld a, [hl]
    cp $09
    jr z, .claim
    dec b
    jr nz, .try
.none:
    pop bc
.near:
    push bc
    call func_042f
    pop bc
    and 6
    ld l, a
    ld h, 0
    add hl, bc
    ldh a, [player_y_copy]
    add a, [hl]
    cp $B0
    jr nc, .near
    ld e, hittable_object + obj_y
    ld [de], a
    inc hl
    ldh a, [player_x_copy]
    add a, [hl]
    cp $F0
    jr nc, .near
    ld e, a
    ldh a, [player_x_copy]
    sub e
    jr nc, .apart
    cpl
    inc a
.apart:
    cp $80
    jr nc, .near            ; the sum wrapped
    ld a, e
    ld e, hittable_object + obj_x
    ld [de], a
    jp vanishing_hover_near_tail
.claim:
    pop bc
    ld [hl], $08            ; the map byte only
    ld a, l
    ld h, d
    ld l, hittable_object + obj_local_33
    ld [hl+], a
    ld e, a
    and 6
    add a, c
    ld c, a
    ld a, e
    and $F0
    add a, 8
    ld [hl], a
    ld a, [bc]
    inc bc
    add a, [hl]
    ld l, hittable_object + obj_y
    ld [hl], a
    ld l, hittable_object + obj_local_35
    ld a, e
    swap a
    and $F0
    add a, 8
    ld [hl], a
    ld a, [bc]
    add a, [hl]
    ld l, hittable_object + obj_x
    ld [hl], a
    jp vanishing_hover_claimed
    .assert $ <= $5F35

    .org $5F35
; Appearances (modulo 16) that look for a marker cell first.
vanishing_hover_cell_turns:
    .db $6A, $B5
vanishing_hover_cells:
    .db $3A, $7A, $74, $34
    .assert $ == $5F3B

; The end of a pass: out of the collision pass, then flicker out.
func_0e_5f3b:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], 24
    ret
    .assert $ == $5F49

func_0e_5f49:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and 7
    ret nz
    ld b, $3C
    jp new_linked_secondary
    .assert $ == $5F54

; The claimed cell becomes tile 0x08, with an object on it that gives the
; cell back later; NZ when no record is free.
func_0e_5f54:
    call func_3ea7
    ret nz
    ld [hl], $06
    ld e, hittable_object + obj_local_33
    ld a, [de]
    ld c, a
    and $F0
    add a, 8
    ld l, secondary_object + obj_y
    ld [hl], a
    ld a, c
    swap a
    and $F0
    add a, 8
    ld l, secondary_object + obj_x
    ld [hl], a
    ld hl, room_object_counter
    ld a, [hl]
    and a
    jr z, .counted
    dec [hl]
.counted:
    ld a, $08
    call func_3a52
    xor a
    ret
    .assert $ <= $5F7E

    .org $5F7E
; Defeat, text BC for a pair. The first of a pair to fall leaves the
; usual defeat object; the second ends the fight.
func_0e_5f7e:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .single
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    and a
    jr z, .partner
    ld a, [text_box_open]
    and a
    ret nz
    call func_184b
    call func_1e39
.partner:
    xor a
    call func_211e
    ld a, [hl]
    and a
    jp z, func_0e_450f
    jp func_27c6
.single:
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    and a
    jr z, .gone
    xor a
    ld [de], a
    ld e, hittable_object + obj_id
    ld a, [de]
    ld bc, $0A04
    cp $76
    jr z, .text
    ld c, $02
.text:
    jp func_184b
.gone:
    call func_24ad
    call func_249f
    jp func_2e28
    .assert $ <= $5FC2

    .org $5FC2
; Z when the hit took no health: the frame ends there. A hit during a
; flight or conversion ends it, giving the cell back before the tile went.
func_0e_5fc2:
    ld h, d
    ld l, hittable_object + obj_health
    ld a, [hl]
    ld l, hittable_object + obj_local_36
    cp [hl]
    ret z
    ld [hl], a
    inc l
    set 1, [hl]
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp 15
    ret c
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    cp 2
    jr z, .converted
    ld l, hittable_object + obj_local_33
    ld l, [hl]
    ld h, high(room_tile_map)
    ld [hl], $09
.converted:
    call func_0e_5f3b
    ld l, hittable_object + obj_health
    ld a, [hl]
    and a
    ret
    .assert $ <= $5FEC

    .org $5FEC
; The guard's side: type 0x7E while the character is inside the arc in
; front, 0x76 elsewhere.
func_0e_5fec:
    call func_1e52
    ld c, a
    ld h, d
    ld l, hittable_object + obj_direction
    ld a, [hl]
    cp 4
    jr c, .arc
    sub 4
    add a, a
    inc a
.arc:
    add a, a
    add a, a
    add a, low(guarded_hover_arcs)
    ld l, a
    ld h, high(guarded_hover_arcs)
    ld a, c
    call func_0205
    ld h, d
    ld l, hittable_object + obj_local_37
    res 2, [hl]
    ld b, $7E
    jr nz, .type
    set 2, [hl]
    ld b, $76
.type:
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and $80
    or b
    ld [hl], a
    ret
    .assert $ <= $601E

    .org $601E
guarded_hover_arcs:
    .db $1F, $00, $00, $00
    .db $00, $1F, $00, $00
    .db $00, $00, $1F, $00
    .db $00, $00, $F0, $01
    .assert $ == $602E

func_0e_602e:
    call sub_id_and_state
    ret c
    ld h, d
    ld l, hittable_object + obj_local_38
    dec [hl]
    ld a, [hl]
    and $18
    rrca
    rrca
    rrca
    add a, low(vanishing_hover_heights)
    ld c, a
    ld b, high(vanishing_hover_heights)
    ld a, [bc]
    ld l, hittable_object + obj_z
    ld [hl], a
    ret
    .assert $ <= $6047

    .org $6047
vanishing_hover_heights:
    .db $FF, $FE, $FD, $FE
    .assert $ == $604B

; A pair sends the character out of the room 24 frames after the last
; marker cell went.
func_0e_604b:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld h, d
    ld l, hittable_object + obj_local_37
    ld a, [room_object_counter]
    and a
    jr z, .empty
    res 0, [hl]
    ret
.empty:
    bit 0, [hl]
    jr nz, .running
    set 0, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], 24
.running:
    ld l, hittable_object + obj_local_30
    dec [hl]
    ret nz
    ld a, [player_defeated]
    ld hl, warp_pending
    or [hl]
    ret nz
    ld a, $8D
    call func_0c74
    ld hl, vanishing_hover_room_change
    jp func_1970
    .assert $ <= $607F

    .org $607F
vanishing_hover_room_change:
    .db $85, $5B, $00, $57, $03
    .assert $ == $6084

; What does not fit in the rooms above.
    .org $7FC0
vanishing_hover_pair_tail:
    ld a, 3
    jp func_2772
vanishing_hover_near_tail:
    dec hl
    ld a, l
    sub c
    ld b, a
    inc a                   ; NZ
    ret
vanishing_hover_claimed:
    ld l, hittable_object + obj_state
    ld [hl], 15
    ld l, hittable_object + obj_local_34
    call point_and_own_position
    call func_1e6f
    ld b, a
    xor a
    ret
guarded_hover_settle:
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], b
    ret
    .assert $ <= $7FE0

; The partner, the first hittable record of the pages 0xD0-0xDF with id
; 0x7E, whatever its enabled byte: Z and H on its page. With none there the
; pair is not linked (NZ), where the search would run on through the rest
; of the memory map and link whatever page first showed a 0x7E.
    .org $7FF3
vanishing_hover_partner:
    ld hl, $CF00 + hittable_object + obj_id
.page:
    inc h
    bit 5, h                ; 0xE0 is past the last page
    ret nz
    ld a, [hl]
    cp $7E
    jr nz, .page
    ret
    .assert $ <= $8000

; The fight's start for one of the pair, C = the hold before it. A first
; frame repeated for want of a free record can start after the partner's:
; then the room's last shutter may have ended the hold already, and nothing
; would end the one set again. Nor when both were repeated: the first of
; them to start leaves a hold of 0 as it is (boss_late_start).
    .org $7F25
vanishing_pair_start:
    call boss_late_start
    bit 7, c
    call z, vanishing_pair_late
    jp vanishing_hover_pair_tail
    .assert $ <= $7F30

; The hold was off: a start after the partner's keeps it off and goes past
; the wait at once, whose freeze the 0x76 gives and ends, so that a late
; 0x7E leaves none behind.
    .org $7F3C
vanishing_pair_late:
    ld a, obj_state
    call func_211e
    ld a, h
    and a
    ret z                   ; no partner linked (yet)
    ld a, [hl]
    and a
    ret z                   ; the partner has not started
    ld a, c
    ld [object_hold_counter], a
    ld e, hittable_object + obj_state
    jp func_0e_5c98.counter ; state 9, counter 45
    .assert $ <= $7F50

; The guard of a 0x7E; a try that finds no record leaves local_3c set
; (boss_tried). In spare bytes of id 0x7F's volley chance.
    .org $7EC8
guarded_hover_guard:
    call new_linked_secondary
    jp boss_tried
    .assert $ <= $7ECE

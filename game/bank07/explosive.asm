; Id 3, the explosive the controlled character holds, throws or puts down,
; and the blast that it and the crawler (id 0x0D) end in. Its fuse is its
; animation 0: the first entry with a parameter starts the blast, whose
; animation then widens its collision radius, hurts the controlled
; character once and works the tiles at nine points, one a frame.
    .include "shared_names.inc"
    .bank 7

    .org $533D
; Removal, being moved by another record, the blast, then the state.
func_07_533d:
    ld h, d
    ld l, player_object + obj_reaction_flags
    bit 5, [hl]
    jr nz, .remove
    bit 7, [hl]
    jp nz, func_07_548d
    bit 4, [hl]
    jp nz, func_07_542a
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_07_537a, func_07_5368, func_07_537a
.remove:
    ld l, player_object + obj_state
    ld a, [hl]
    cp $02
    jr nz, .delete
    inc l
    bit 1, [hl]             ; held: let go first
    call z, func_2b8a
.delete:
    jp func_2c29
    .assert $ == $5368

; Lying on the ground: landing, pull, push tiles, fuse.
func_07_5368:
    ld c, $20
    call func_07_53cd
    ret c
    xor a
    call func_07_4a6b
    jr c, func_07_533d.delete
    call func_07_4bdf
.fuse:
    jp func_07_5434
    .assert $ == $537A

; Held or flying.
func_07_537a:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_07_5386, func_07_5394, func_07_53a3, func_07_53a3
    .assert $ == $5386

; Just picked up; the first time also the set-up. Then as held.
func_07_5386:
    call func_23aa          ; HL = the sub-state
    ld l, player_object + obj_reaction_flags
    set 6, [hl]
    ld l, player_object + obj_local_37
    res 0, [hl]             ; the next flight sets up anew
    call func_07_547c
    .assert $ == $5394

; Held: with item 0x3B equipped the fuse starts over each frame; a blast
; ends the carrying.
func_07_5394:
    ld a, $3B
    call func_236b
    jp z, func_07_548d
    call func_07_5434
    ret z
    jp func_2b8a
    .assert $ == $53A3

; Thrown or let go: the flight, the bounces, then at rest.
func_07_53a3:
    ld h, d
    ld l, player_object + obj_sub_state
    ld [hl], $03
    call func_07_613a       ; the flight step
    ld e, player_object + obj_local_39
    ld a, [de]
    ld c, a
    call func_07_53cd
    ret c
    jr z, func_07_5368.fuse ; in the air
    call func_07_6220       ; the bounce
    jr nc, .pull
    ld h, d
    ld l, player_object + obj_state
    ld [hl], $01            ; at rest
    ld l, player_object + obj_reaction_flags
    res 6, [hl]
    jr func_07_5368.fuse
.pull:
    xor a
    call func_07_4a6b
    jr c, func_07_533d.delete
.fuse:
    jr func_07_5368.fuse
    .assert $ == $53CD

; Inside the room (above its top edge counts where height lies in y), then
; falling with gravity C: carry when the record went, else Z in the air.
; Vanishing on landing in room 0xEF of group 4 tells the room so.
func_07_53cd:
    ld a, [room_properties]
    bit 5, a
    jr z, .bounds
    ld e, player_object + obj_y
    ld a, [de]
    sub $08
    cp $F0
    jr nc, .in_room
.bounds:
    call func_215d
    jr c, .in_room
.gone:
    call func_2c29
    scf
    ret
.in_room:
    call func_07_4b24
    ret nc
    ld a, [map_group]
    cp $04
    jr nz, .gone
    ld a, [room_index]
    cp $EF
    jr nz, .gone
    ld a, $01
    ld [room_vars], a
    jr .gone
    .assert $ <= $5402

    .org $5402
; A frame of the blast: its end, the collision off, the radius, the hurt,
; the next tile point, the animation.
func_07_5402:
    ld h, d
    ld l, player_object + obj_anim_param
    ld a, [hl]
    bit 7, a
    jp nz, func_2c29
    ld l, player_object + obj_radius_x
    ld b, a
    and $1F
    ld [hl-], a
    ld [hl], a
    ld l, player_object + obj_collision_flags
    bit 6, b
    jr z, .hurt
    ld [hl], $00
.hurt:
    bit 7, [hl]
    call nz, func_07_5494
    ld h, d
    ld l, player_object + obj_counter
    bit 7, [hl]
    call z, func_07_54db
    jp func_07_49c1
    .assert $ == $542A

; Told to blow up: the blast goes on, or starts.
func_07_542a:
    ld e, player_object + obj_state
    ld a, [de]
    inc a
    jr z, func_07_5402
    jr func_07_543c
    .assert $ <= $5434

    .org $5434
; The fuse: Z while it burns, else the blast has started, NZ.
func_07_5434:
    call func_07_49c1
    ld e, player_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    .assert $ == $543C
; The blast starts: in the collision pass with its own type, more damage
; with item 0x0C, animation 1 (6 for the crawler), sound 0x6F; NZ.
func_07_543c:
    ld h, d
    ld l, player_object + obj_attributes_base
    ld a, $0A
    ld [hl+], a
    ld [hl+], a
    ld [hl], $0C            ; tile_base
    ld l, player_object + obj_collision_flags
    set 7, [hl]
    ld a, $0C
    call func_236b
    jr nz, .state
    ld l, player_object + obj_damage
    dec [hl]
    dec [hl]
.state:
    ld l, player_object + obj_state
    ld [hl], $FF
    ld l, player_object + obj_counter
    ld [hl], $08            ; the first tile point
    ld l, player_object + obj_reaction_flags
    ld a, [hl]
    or $50
    ld [hl], a
    ld l, player_object + obj_enabled
    res 1, [hl]
    inc l
    ld a, [hl]              ; id
    cp $03
    ld a, $01
    jr z, .animation
    ld a, $06
.animation:
    call func_07_49ca
    call func_1e15
    ld a, $6F
    jp func_0c74            ; NZ: the queue's index comes back
    .assert $ <= $547C

    .org $547C
; Once a record: one from the count, the set-up, height into y where it lies
; there; then the fuse from its start.
func_07_547c:
    ld h, d
    ld l, player_object + obj_local_37
    bit 7, [hl]
    ret nz
    set 7, [hl]
    call func_17a1
    call func_07_497b
    call func_07_4a37
    .assert $ == $548D
func_07_548d:
    xor a
    call func_07_49ca
    jp func_1dfa
    .assert $ == $5494

; The blast hurts the controlled character once, unless the second
; character has id 0x0A, item 0x30 is equipped or the character is not
; free to be hit; within the blast's radius in height and box.
func_07_5494:
    ld h, d
    ld l, player_object + obj_local_37
    bit 6, [hl]
    ret nz
    ld a, [second_character_record + obj_id]
    cp $0A
    ret z
    ld a, $30
    call func_236b
    ret z
    call func_1ce6
    ret nc
    ld e, player_object + obj_radius_y
    ld a, [de]
    ld b, a
    add a
    ld c, a
    ld a, [first_character_record + obj_z]
    ld h, d
    ld l, player_object + obj_z
    sub [hl]
    add b
    cp c
    ret nc
    call func_1c35
    ret nc
    call func_1e5a
    ld h, d
    ld l, player_object + obj_local_37
    set 6, [hl]
    ld l, player_object + obj_damage
    ld c, [hl]
    ld hl, first_character_record + obj_damage_taken
    ld [hl], c
    ld l, obj_collision_result
    ld [hl], $01
    inc l
    ld [hl], $10            ; invincible_counter
    inc l
    ld [hl+], a             ; knockback_angle
    ld [hl], $0C            ; knockback_counter
    jp func_29fe
    .assert $ == $54DB

; The next of the nine tile points (HL = the counter): skipped too high
; above the ground where height is separate, or off the map's 0-255.
func_07_54db:
    ld a, [hl]
    dec [hl]
    ld b, a
    add a
    add b
    ld hl, blast_point_table
    rst $10
    ld a, [room_properties]
    bit 5, a
    jr nz, .side_view
    ld e, player_object + obj_z
    ld a, [de]
    sub $02
    cp [hl]
    ret c
    xor a
    jr .offset
.side_view:
    ld e, player_object + obj_z
    ld a, [de]
.offset:
    inc hl
    add [hl]
    ld b, a
    ld e, player_object + obj_y
    ld a, [de]
    add b                   ; a signed step: out when the carry differs
    ld c, a                 ; from the step's sign
    rra
    xor b
    rla
    ret c
    inc hl
    ld b, [hl]
    ld e, player_object + obj_x
    ld a, [de]
    add b
    ld l, a
    rra
    xor b
    rla
    ret c
    ld b, c
    ld c, l
    ld a, $04
    jp func_2b3d
    .assert $ <= $551F

    .org $551F
; By the counter, 0 to 8: height limit, dy, dx; the centre first (8), then
; the sides, then the corners.
blast_point_table:
    .db $F8, $F3, $F3
    .db $F8, $0C, $F3
    .db $F8, $0C, $0C
    .db $F8, $F3, $0C
    .db $F4, $00, $F3
    .db $F4, $0C, $00
    .db $F4, $00, $0C
    .db $F4, $F3, $00
    .db $F2, $00, $00
    .assert $ == $553A

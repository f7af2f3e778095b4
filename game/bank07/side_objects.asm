; The player-side records of pages D6-DF (the class-0x00 record of each
; page): the two passes of the game-play frame over them, each running a
; record through a handler table by its id, and the helpers their handlers
; share. The home bank's frame steps map this bank and call the update pass
; after the two characters and the second pass near the end of the frame.
    .include "shared_names.inc"
    .bank 7

    .org $485A
; The update pass. The pause is worked out once, before any record runs, so
; a text box or fade that a handler opens only pauses the records from the
; next frame on. A record not yet set up (state 0) runs even while paused.
; The page is read back from D after each handler, so a record a handler
; makes on a higher page runs in this same pass.
func_07_485a:
    ld b, $01
    ld a, [screen_transition]
    cp $08
    jr z, .paused
    ld a, [freeze_flags]
    and $90
    jr nz, .paused
    ld a, [palette_fade_kind]
    and a
    jr nz, .paused
    ld a, [text_box_open]
    and a
    jr nz, .paused
    dec b
.paused:
    ld hl, side_object_pause
    ld a, [hl]
    and $FE                 ; scene code keeps its own bits above bit 0
    or b
    ld [hl], a
    xor a
    ld [aim_freeze], a
    ldh [active_object_class], a
    ld d, high(player_side_records)
.record:
    ld a, d
    ldh [active_object_page], a
    ld e, player_object + obj_enabled
    ld a, [de]
    and a
    jr z, .next
    ld e, player_object + obj_state
    ld a, [de]
    and a
    jr z, .run
    ld a, [side_object_pause]   ; the whole byte: scene code may pause us too
    and a
    jr nz, .next
.run:
    call func_07_48a6
.next:
    inc d
    ld a, d
    cp high(player_side_records) + 10
    jr c, .record
    ret
    .assert $ == $48A6, "the update pass runs into its dispatcher"

; Runs the record of page D through its update handler, which returns to
; our caller with E = 0x01 as it found it. The id is looked at in the free
; room first (func_07_48a6.known).
func_07_48a6:
    jp .known
.dispatch:
    rst $00
    .assert $ == $48AA
object00_update_table:
    .dw func_07_5cae        ; 00 the striking box
    .dw func_2c29           ; 01
    .dw func_07_5cae        ; 02 the striking box
    .dw func_07_533d        ; 03
    .dw func_2c29           ; 04 lives in the second pass only
    .dw func_07_5c13        ; 05
    .dw func_07_553a        ; 06
    .dw func_07_5b49        ; 07
    .dw func_07_5bc1        ; 08
    .dw func_2c29           ; 09
    .dw func_2c29           ; 0A
    .dw func_2c29           ; 0B
    .dw func_07_5bfb        ; 0C
    .dw func_07_5031        ; 0D
    .dw func_2c29           ; 0E
    .dw func_2c29           ; 0F
    .dw func_2c29, func_2c29, func_2c29 ; 10-12
    .dw func_07_5ba6        ; 13
    .dw func_2c29           ; 14
    .dw func_07_5b1f        ; 15
    .dw func_07_6048        ; 16 the lifted tile
    .dw func_2c29, func_2c29, func_2c29 ; 17-19
    .dw func_07_62a2        ; 1A
    .dw func_2c29, func_2c29 ; 1B-1C
    .dw func_07_5b8a        ; 1D
    .dw func_07_5be4        ; 1E
    .dw func_2c29           ; 1F
    .dw func_07_4cc3, func_07_4cc3, func_07_4cc3, func_07_4cc3, func_07_4cc3 ; 20-24 one handler for the five
    .dw func_2c29, func_2c29 ; 25-26
    .dw object27_update     ; 27
    .dw func_07_5a8c        ; 28
    .dw func_07_56a6        ; 29 the movable obstacle
    .dw func_07_5655        ; 2A
    .dw func_07_4fea        ; 2B
    .assert $ == $4902

; The second pass: every record, paused or not.
func_07_4902:
    xor a
    ldh [active_object_class], a
    ld d, high(player_side_records)
.record:
    ld a, d
    ldh [active_object_page], a
    ld e, player_object + obj_enabled
    ld a, [de]
    and a
    call nz, func_07_4918
    inc d
    ld a, d
    cp high(player_side_records) + 10
    jr c, .record
    .assert $ == $4917, "the second pass ends in the empty handler"
; The second-pass handler of most ids: nothing.
func_07_4917:
    ret

; As func_07_48a6, through the second table.
func_07_4918:
    jp .known
.dispatch:
    rst $00
    .assert $ == $491C
object00_second_table:
    .dw func_07_5e24        ; 00
    .dw func_07_4917        ; 01
    .dw func_07_5e24        ; 02
    .dw func_07_4917        ; 03
    .dw func_07_5e43, func_07_5e43 ; 04-05
    .dw func_07_4917        ; 06
    .dw func_07_5e43        ; 07
    .dw func_07_5ddb        ; 08
    .dw func_07_4917        ; 09
    .dw func_2c29, func_2c29 ; 0A-0B
    .dw func_07_5e2e        ; 0C
    .dw func_07_4917, func_07_4917 ; 0D-0E
    .dw func_2c29           ; 0F
    .dw func_07_4917, func_07_4917, func_07_4917 ; 10-12
    .dw func_07_5df6        ; 13
    .dw func_07_4917, func_07_4917, func_07_4917 ; 14-16
    .dw func_07_4917, func_07_4917, func_07_4917 ; 17-19
    .dw func_07_4917, func_07_4917, func_07_4917 ; 1A-1C
    .dw func_07_5b9a        ; 1D
    .dw func_07_5e0b        ; 1E
    .dw func_07_4917        ; 1F
    .dw func_07_4917, func_07_4917, func_07_4917, func_07_4917 ; 20-23
    .dw func_07_4917, func_07_4917, func_07_4917, func_07_4917 ; 24-27
    .dw func_07_4917, func_07_4917, func_07_4917, func_07_4917 ; 28-2B
    .assert $ == $4974

; First frame of a handler that counts its state up itself: state + 1,
; enabled = 3, then the set-up.
func_07_4974:
    call func_23a5
    ld l, player_object + obj_enabled
    ld [hl], $03
    .assert $ == $497B
; First frame: collision flags, radii, damage and health from the id's
; set-up entry, then the graphics of the id. The graphics may wait a frame
; for VRAM; the handler goes on after it as if it had not. A = 7: the far
; call hands back the caller's bank, not the 0xFF loaded before it.
func_07_497b:
    ld e, player_object + obj_id
    ld a, [de]
    add a, a                ; rst 18 doubles it again: 4 bytes an entry
    ld hl, object_d6_setup_table
    rst $18
    ld e, player_object + obj_collision_flags
    ld a, [hl+]
    ld [de], a
    ld a, [hl]
    swap a
    and $0F
    ld e, player_object + obj_radius_y
    ld [de], a
    ld a, [hl+]
    and $0F
    inc e
    ld [de], a
    ld a, [hl+]
    ld e, player_object + obj_damage
    ld [de], a
    ld e, player_object + obj_local_3a
    ld [de], a              ; kept for handlers that change damage for a while
    ld a, [hl]
    ld e, player_object + obj_health
    ld [de], a
    call func_07_49aa
    ld e, $3F
    ld hl, $4422            ; 3F:4422 the record's graphics
    .assert $ == $49A7
    jp func_008a
    .assert $ == $49AA

; No tile seen yet, for the tile-passage check. A = 0xFF.
func_07_49aa:
    ld e, player_object + obj_local_3c
    ld a, $FF
    ld [de], a
    ret
    .assert $ == $49B0

; Takes the damage received into health: carry when health went negative;
; Z when no collision was registered, A = collision_result, HL = D:2A.
func_07_49b0:
    ld h, d
    ld l, player_object + obj_damage_taken
    ld a, [hl]
    ld [hl], $00
    ld l, player_object + obj_health
    add a, [hl]
    ld [hl], a
    rla
    ld l, player_object + obj_collision_result
    ld a, [hl]
    inc a                   ; Z from the byte, carry kept
    dec a
    ret
    .assert $ == $49C1

; Advances the record's animation by a frame: NZ (H = D, L = anim_counter,
; A, B, C, E kept) while the entry lasts; at its end the next entry loads.
; A duration of 0 lasts 256 frames.
func_07_49c1:
    ld h, d
    ld l, player_object + obj_anim_counter
    dec [hl]
    ret nz
    inc l
    inc l                   ; anim_pointer
    jr func_07_49ca.pointer
    .assert $ == $49CA

; Starts animation A (doubled in 8 bits) of the record's id. An entry
; 0xFF, o jumps to the entry 0x100 - o bytes before the offset byte, once.
; The frame offset counts in bytes; the layout lies in bank 0x12 always.
; A = the layout's high byte, B = 0, C = the frame offset, E = 0x1F.
func_07_49ca:
    add a
    ld c, a
    ld b, $00
    ld e, player_object + obj_id
    ld a, [de]
    ld hl, $6401            ; object_d6_animation_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    .assert $ == $49D9
.pointer:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $49DC
.entry:
    ld a, [hl+]
    cp $FF
    jr nz, .load
    ld a, [hl]
    dec h
    rst $10                 ; back to the entry jumped to
    ld a, [hl+]
.load:
    ld e, player_object + obj_anim_counter
    ld [de], a
    ld a, [hl+]
    ld c, a
    ld b, $00
    inc e
    ld a, [hl+]
    ld [de], a              ; anim_param
    inc e
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a              ; anim_pointer
    ld e, player_object + obj_id
    ld a, [de]
    .assert $ == $49F8
    ld hl, $6461            ; object_d6_frame_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    ld e, player_object + obj_sprite_layout_pointer
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    and $3F
    ld [de], a
    ret
    .assert $ == $4A0A

    .org $4A0A
; Hands the record's knock-back on to the controlled character's record:
; its counter becomes the larger of the two, its angle ours in any case.
func_07_4a0a:
    ld h, d
    ld l, player_object + obj_knockback_counter
    ld a, [hl]
    and a
    ret z
    ld b, a
    xor a
    ld [hl-], a
    ld c, [hl]
    ld hl, first_character_record + obj_knockback_angle
    ld [hl], c
    inc l
    ld a, [hl]
    cp b
    ret nc
    ld [hl], b
    ret
    .assert $ == $4A1E

; Steps y, x and z by the row of the 3-byte table at HL for the record's
; direction (8-bit sums, fractions untouched). E = 0x0F, HL = row + 2.
func_07_4a1e:
    ld e, player_object + obj_direction
    ld a, [de]
    ld c, a
    add a, a
    add a, c
    rst $10
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    ld e, player_object + obj_z
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $4A37

    .org $4A37
; In rooms without separate height (room_properties bit 5) the height goes
; into y: NZ, A = D. Elsewhere Z, A = 0, nothing changed.
func_07_4a37:
    ld a, [room_properties]
    and $20
    ret z
    ld h, d
    ld l, player_object + obj_z
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [de], a
    xor a
    ld [hl-], a
    ld [hl], a              ; z_fraction
    or d
    ret
    .assert $ == $4A4A

    .org $4A4A
; Height under gravity C, landing and the ground's hazards. In the air: NZ,
; no carry. Over a hazard the record becomes its effect and is deleted, and
; we return past the handler that called us, straight to the pass (a
; handler that jumps here ends the pass itself). Otherwise no carry: Z when
; it landed in this call, NZ (A = 0x1E) when it was on the ground already.
func_07_4a4a:
    ld e, player_object + obj_z
    ld a, [de]
    rlca
    ldh [hram_temp + 1], a  ; bit 0: it was in the air
    jr nc, .ground
    call func_1f04
    ret nz
.ground:
    call func_21e0
    jr c, .gone
    ldh a, [hram_temp + 1]
    rrca
    ld a, $1E
    jr nc, .already
    xor a
    ret
.already:
    and a
    ret
.gone:
    pop hl                  ; the handler's own return
    ld a, $FF
    scf
    ret
    .assert $ == $4A6B

; Pulls the record toward the point local_31/local_32, which every call
; uses up (unless A has bit 7). Carry when the record's box holds the point;
; otherwise a quarter-pixel step toward it, A = 0, Z.
func_07_4a6b:
    rlca
    jr c, .none
    ld h, d
    ld l, player_object + obj_local_31
    ld b, [hl]
    xor a
    ld [hl+], a
    ld c, [hl]
    ld [hl], a
    or b
    ret z                   ; no point
    push bc
    call func_1ba1
    pop bc
    ret c
    call func_1e62
    ld c, a
    ld b, $0A
    ld e, player_object + obj_angle
    call func_1fe7
.none:
    xor a
    ret
    .assert $ <= $4A8D

    .org $4A8D
; Falls with gravity C and lands. Carry on the ground (Z on the first frame
; there), no carry and NZ in the air; HL = the record's local_3b, whose bit
; 4 says on the ground. Where height lies in y the record falls along y
; onto solid cells, at most 3 pixels a frame, 1 on ground of kind bit 0,
; and then only every other frame.
func_07_4a8d:
    call func_07_4a37
    jr nz, .side_view
    call func_1f04
    jr nz, .in_air
    call func_07_4b02
.on_ground:
    ld h, d
    ld l, player_object + obj_local_3b
    bit 4, [hl]
    set 4, [hl]
    scf
    ret
.in_air:
    ld h, d
    ld l, player_object + obj_local_3b
    res 4, [hl]
    or h
    ret
.side_view:
    push bc
    call func_07_4b02
    ld e, player_object + obj_speed_z + 1
    ld a, [de]
    ld e, $03               ; the fall speed's cap
    add a
    jr nc, .falling
    call func_14b5
    jr c, .speed            ; rising into a solid cell: no move
    jr .move
.falling:
    ld h, d
    ld l, player_object + obj_y
    ld a, [hl+]
    add $05
    ld b, a
    inc l
    ld c, [hl]
    call func_14bf
    jr nc, .move
    pop bc
    jr .on_ground
.move:
    ld h, d
    ld l, player_object + obj_local_3b
    bit 0, [hl]
    jr z, .step
    ld e, $01
    bit 7, [hl]             ; the frame parity
    jr z, .step
    pop bc
    jr .in_air
.step:
    ld l, player_object + obj_speed_z
    ld a, [hl+]
    ld c, [hl]
    ld l, player_object + obj_y_fraction
    add [hl]
    ld [hl+], a
    ld a, c
    adc [hl]
    ld [hl], a
.speed:
    pop bc
    ld h, d
    ld l, player_object + obj_speed_z
    ld a, [hl]
    add c
    ld [hl+], a
    jr nc, .high
    inc [hl]
.high:
    ld a, [hl]
    bit 7, a
    jr nz, .in_air          ; still rising
    cp e
    jr c, .in_air
    ld [hl], e
    dec l
    ld [hl], $00
    jr .in_air
    .assert $ <= $4B02

    .org $4B02
; Sorts the ground under the record into local_3b: the kind of the tile 5
; pixels below it (0 while in the air where height is separate), bit 6 when
; kind bit 0 changed, bit 7 toggled each time. HL = local_3b, B = the kind,
; C = the old byte.
func_07_4b02:
    call func_07_4a37
    jr nz, .ground
    ld h, d
    ld l, player_object + obj_z
    bit 7, [hl]
    jr nz, .kind            ; A = 0
.ground:
    call func_21d4
.kind:
    ld b, a
    ld h, d
    ld l, player_object + obj_local_3b
    ld a, [hl]
    ld c, a
    and $B8
    xor $80
    or b
    ld [hl], a
    ld a, b
    xor c
    rrca
    ret nc
    set 6, [hl]
    ret
    .assert $ == $4B24

; Falls with gravity C and acts on the ground: carry when an effect record
; took the record's place on a hazard (the caller ends the record), even
; when none was free; else A = 0, Z in the air, NZ on the ground.
func_07_4b24:
    call func_07_4a8d
    ld a, [room_properties]
    bit 5, a
    jr c, .ground
    jr z, .none
    ld b, $04
    bit 2, [hl]
    jr nz, func_07_4b5f
    bit 6, [hl]
    jr z, .none
    dec b
    call func_24af
.none:
    xor a
    ret
.ground:
    jr nz, .rest
    ld b, $03
    bit 0, [hl]
    jr nz, func_07_4b5f
    bit 1, [hl]
    jr z, .kind_4
    call func_24bd
    scf
    ret
.kind_4:
    inc b
    bit 2, [hl]
    jr nz, func_07_4b5f
.rest:
    or h                    ; NZ, no carry
    ld a, $00
    ret
    .assert $ <= $4B5F

    .org $4B5F
; A scripted effect id B at the record; carry whether or not one was made.
func_07_4b5f:
    call func_24af
    scf
    ret
    .assert $ <= $4B69

    .org $4B69
; A scripted effect id 0x07 at the record: Z when made, NZ when none free.
func_07_4b69:
    ld b, $07
    jp func_24af
    .assert $ == $4B6E

; Does the record that made us still carry our id? Z when it does (carry
; when ours is the lower id); A = our id, HL = its id byte. Called first
; thing by second-pass handlers, so E still holds 0x01 from the dispatcher.
func_07_4b6e:
    ld h, d
    ld l, player_object + obj_related_object
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    inc l
    ld a, [de]
    cp [hl]
    ret
    .assert $ == $4B78

; May the record go on over the tile at (B, C)? Z when it may; NZ (A = 0xFF,
; the tile forgotten) when it is blocked.
func_07_4b78:
    call func_1435
    jr func_07_4b7d.check
    .assert $ == $4B7D

; The same for the tile under the record. A cell and tile already passed are
; not looked up again; a blocked one is, every time.
func_07_4b7d:
    call func_1432
.check:
    ld e, a
    ld b, l
    ld h, d
    ld l, player_object + obj_local_3c
    ld a, [hl+]
    cp b
    jr nz, .new
    ld a, [hl]
    cp e
    ret z
.new:
    ld [hl], e
    dec l
    ld [hl], b
    ld l, player_object + obj_angle
    ld b, [hl]
    call func_07_4ba7
    ld h, d
    jr nc, .blocked
    ret z                   ; a tile passed freely
    ld l, player_object + obj_local_3e
    add a, [hl]
    ld [hl], a
    bit 7, a                ; below the level it started on
    ret z
.blocked:
    ld l, player_object + obj_local_3c
    xor a
    dec a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $4BA7

; Tile E at angle B: carry with A = 0 (Z) when the room type passes it
; freely, carry with A = its step (NZ) when a list of the direction has it,
; no carry otherwise. A diagonal looks in the next direction's list too.
func_07_4ba7:
    ld a, [room_type]
    ld c, a
    ld hl, tile_passage_free_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.free:
    ld a, [hl+]
    and a
    jr z, .steps
    cp e
    jr nz, .free
    xor a
    scf
    ret
.steps:
    ld a, b
    ld hl, $246D            ; angle_octant_table of the home bank
    rst $10
    ld b, [hl]
    ld a, c
    ld hl, tile_passage_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, b
    srl a
    rst $10                 ; the header byte of the direction
    push hl
    call .list
    pop hl
    ret c
    bit 0, b
    ret z
    inc hl                  ; the fifth header byte is the up list again
    jp .list
    .assert $ <= $4BDF
; The tail (.list) lies in the bank's free room at its end.

    .org $4BDF
; A record resting on a push tile of the room type moves half a pixel a
; frame in its direction, unless the point ahead is solid or walled off.
func_07_4bdf:
    ld e, player_object + obj_z
    ld a, [de]
    add a
    ret c                   ; in the air
    ld bc, $0500
    call func_1423
    ld hl, push_tile_table
    call func_1ddd
    ret nc
    push af
    rrca
    rrca
    ld hl, front_probe_offsets
    rst $10
    ld e, player_object + obj_y
    ld a, [de]
    add [hl]
    ld b, a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add [hl]
    ld c, a
    call func_14a5
    inc a
    jr z, .stay
    dec a
    call func_14cd
    jr c, .stay
    pop af
    ld c, a
    ld b, $14
    ld e, player_object + obj_angle
    jp func_1fe7
.stay:
    pop af
    ret
    .assert $ <= $4C1B

    .org $4C1B
; By angle / 8: dy, dx of the point just ahead.
front_probe_offsets:
    .db $FD, $00
    .db $00, $03
    .db $07, $00
    .db $00, $FD
    .assert $ == $4C23

; By room type: (tile, angle) pairs, 0-ended; only room type 4 has any.
push_tile_table:
    .dw .none, .none, .none, .none, .type_4, .none
.type_4:
    .db $54, $00, $55, $08, $56, $10, $57, $18
.none:
    .db $00

    .org $4C38
; By room type, a 5-byte header: for up, right, down, left and up again, the
; offset from that byte to its list of (tile, step) pairs, 0-ended; one
; byte a line, since each offset counts from its own byte.
tile_passage_table:
    .dw .type0, .none, .none, .none, .type4, .none
.type0:
    .db .up0 - $
    .db .right0 - $
    .db .down0 - $
    .db .left0 - $
    .db .up0 - $
.up0:
    .db $54, $FF, $CF, $FF, $CE, $FF, $58, $FF, $CD, $FF, $94, $FF, $95, $FF, $2A, $01, $00
.down0:
    .db $54, $01, $CF, $01, $CE, $01, $58, $01, $CD, $01, $94, $01, $95, $01, $2A, $FF, $00
.right0:
    .db $27, $01, $26, $01, $25, $FF, $28, $FF, $00
.left0:
    .db $27, $FF, $26, $FF, $25, $01, $28, $01, $00
.none:
    .db .empty - $
    .db .empty - $
    .db .empty - $
    .db .empty - $
    .db .empty - $
.empty:
    .db $00
.type4:
    .db .up4 - $
    .db .right4 - $
    .db .down4 - $
    .db .left4 - $
    .db .up4 - $
.up4:
    .db $B2, $01, $B0, $FF, $05, $01, $06, $FF, $00
.down4:
    .db $B0, $01, $B2, $FF, $05, $FF, $06, $01, $00
.right4:
    .db $B3, $01, $B1, $FF, $00
.left4:
    .db $B1, $01, $B3, $FF, $00
    .assert $ == $4CA4

; By room type, the tiles passed without a step; the lists share their ends.
tile_passage_free_table:
    .dw .type0, .type0, .type2, .type3, .type4, .type5
.type0:
    .db $FD
.type2:
    .db $00
.type3:
    .db $CF, $00
.type4:
    .db $90, $91, $92, $93, $94, $95, $96, $97, $98, $99, $9A, $9B, $0A, $0B
.type5:
    .db $00
    .assert $ == $4CC3

    .org $7FF4
; The tail of func_07_4ba7, in the free room past the bank's data: search
; the list that header byte HL names for tile E.
func_07_4ba7.list:
    ld a, [hl]
    rst $10
.pair:
    ld a, [hl+]
    and a
    ret z                   ; not there: no carry
    cp e
    ld a, [hl+]
    jr nz, .pair
    and a                   ; the step: NZ
    scf
    ret
    .assert $ == $8000

; The per-id set-up table. The animation tables that follow it (6401 on)
; are in object_animations; the collision tables are not given here.
    .org $6351
; 4 bytes an id: collision flags; radius y and x as high and low nibble;
; damage (negative: dealt); health. Ids the update pass deletes at once
; have rows all the same, never read.
object_d6_setup_table:
    .db $80, $11, $FF, $03  ; 00
    .db $01, $00, $00, $00  ; 01
    .db $8A, $55, $FF, $00  ; 02
    .db $17, $44, $FC, $00  ; 03
    .db $92, $44, $FC, $00  ; 04
    .db $84, $00, $FE, $7E  ; 05
    .db $95, $66, $FE, $00  ; 06
    .db $8C, $00, $FF, $7E  ; 07
    .db $12, $00, $00, $00  ; 08
    .db $12, $00, $00, $00  ; 09
    .db $92, $66, $FE, $7E  ; 0A
    .db $12, $00, $00, $7E  ; 0B
    .db $87, $55, $FB, $00  ; 0C
    .db $17, $00, $FC, $00  ; 0D
    .db $12, $00, $00, $00  ; 0E
    .db $12, $00, $00, $00  ; 0F
    .db $12, $00, $00, $00  ; 10
    .db $12, $00, $00, $00  ; 11
    .db $12, $00, $00, $00  ; 12
    .db $12, $00, $00, $00  ; 13
    .db $12, $00, $00, $00  ; 14
    .db $8D, $33, $FF, $00  ; 15
    .db $14, $00, $FD, $00  ; 16
    .db $12, $00, $00, $00  ; 17
    .db $13, $77, $FC, $09  ; 18
    .db $12, $00, $00, $00  ; 19
    .db $12, $00, $00, $00  ; 1A
    .db $12, $00, $00, $00  ; 1B
    .db $12, $00, $00, $00  ; 1C
    .db $84, $66, $F8, $7E  ; 1D
    .db $84, $99, $F4, $7E  ; 1E
    .db $12, $00, $00, $00  ; 1F
    .db $9B, $44, $FE, $00  ; 20
    .db $9C, $44, $FE, $00  ; 21
    .db $9D, $44, $FF, $00  ; 22
    .db $9E, $44, $FF, $00  ; 23
    .db $9A, $44, $FE, $00  ; 24
    .db $92, $00, $00, $00  ; 25
    .db $92, $00, $00, $00  ; 26
    .db $99, $22, $FE, $00  ; 27
    .db $99, $AA, $FC, $00  ; 28
    .db $98, $66, $FC, $7E  ; 29
    .db $99, $66, $FC, $00  ; 2A
    .db $8F, $88, $FC, $00  ; 2B
    .assert $ == $6401

    .org $5019
; Stands the record beside the second character, on the side it faces.
func_07_5019:
    ld a, [second_character_record + obj_direction]
    add a
    ld hl, companion_side_offsets
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld h, high(second_character_record)
    jp func_2232
    .assert $ == $5029

; By the second character's direction: dy, dx.
companion_side_offsets:
    .db $F6, $00
    .db $FE, $0A
    .db $04, $00
    .db $FE, $F6
    .assert $ == $5031

    .org $6010
; Gives the record the look of metatile A: its first tile from VRAM bank 1
; in object palette 7, which takes the colours of the tile's background
; palette; animation 1 when the metatile's first two tiles differ. Every
; record so dressed shares palette 7. DE kept; WRAM bank 0 after.
func_07_6010:
    push de
    call func_3a25          ; C = tile, B = attributes
    ld h, d
    ld l, player_object + obj_attributes_base
    ld a, $0F
    ld [hl+], a
    ld [hl+], a
    ld [hl], c              ; tile_base
    ld a, [loader_scratch + 1]
    sub c
    jr z, .animation
    ld a, $01
.animation:
    push bc
    call func_07_49ca
    pop af
    and $07
    add a
    add a
    add a
    ld hl, palette_target
    rst $10
    ld a, $02
    ldh [$70], a
    ld de, palette_target + $78 ; object palette 7
    ld b, $08
    call func_0462
    ld hl, palette_dirty_obj
    set 7, [hl]
    xor a
    ldh [$70], a
    pop de
    ret
    .assert $ == $6048

; The id checks of the two dispatchers, in the free room at the bank's end:
; the tables have words for ids 0x00-0x2B alone, counted without bit 7 as
; the RST 00 reads them, and a record of a higher id is left alone rather
; than sent through the bytes that follow them.
    .org $7AD0
func_07_48a6.known:
    ld e, player_object + obj_id
    ld a, [de]
    and $7F
    cp $2C
    ret nc
    jp func_07_48a6.dispatch
    .assert $ == $7ADB
    .org $7ADB
func_07_4918.known:
    ld e, player_object + obj_id
    ld a, [de]
    and $7F
    cp $2C
    ret nc
    jp func_07_4918.dispatch
    .assert $ <= $7AE8

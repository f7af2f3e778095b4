; Item-use ids 0x03 and 0x16: take a record up over the character's head,
; hold it and throw it. Id 0x03 makes its own records or takes one it put
; down; id 0x16 takes what is in front, or grips a wall and pulls its tile
; loose as the record DC00. Both share the lift, the hold and the throw.
; Their fuller description holds: id 0x16's state 5, angle 0xFF with no d-pad.
    .include "shared_names.inc"
    .bank 6

    .org $4EA7
; Id 0x03. Its table has no state 5, which the shared lift may set: the
; state is looked at in the free room first (func_06_4ea7.known).
func_06_4ea7:
    jp .known
.dispatch:
    rst $00
    .dw .start, func_06_4dc7, func_06_4ffc, func_06_503f, func_06_50cc
    .assert $ == $4EB5
; State 0: one put down in front is taken up again; else a new one is made,
; at most one (two with item 0x19 equipped) on the pages D7-DB.
.start:
    ld a, [controlled_object_page]
    rra
    jp c, func_06_49e7
    ld hl, player_airborne
    ld a, [hl+]
    or [hl]                 ; ground_effect_state
    jp nz, func_06_49e7
    call func_06_4eed
    jp nz, func_06_4fd0
    ld a, [item_03_count]
    and a
    jp z, func_06_49e7
    call func_06_52e2
    ld a, $19
    call func_236b
    ld e, 1
    jr nz, .limit
    inc e
.limit:
    call func_06_532f
    jp c, func_06_49e7
    call func_06_4f13       ; H = the new record's page
    jp func_06_4fd5         ; animation 0x12 goes on
    .assert $ <= $4EED

    .org $4EED
; Takes up a record of id 0x03 in front of the character: NZ. Only the
; first two of them are looked at; none while a reaction bit is set.
func_06_4eed:
    ld a, [item_reaction_flags]
    and a
    jr nz, .none
    ld c, $03
    call func_2274
    jr nz, .none
    call .test
    ret nz
    ld c, $03
.next:
    .assert $ == $4F00
    call func_227b
    jr nz, .none
    .assert $ == $4F05
; Not while it reacts, explodes or is held at its fuse, and only in reach.
.test:
    ld l, player_object + obj_reaction_flags
    ld a, [hl]
    and $B0
    jr nz, .none
    call func_1c4f
    jr c, func_06_4f13
.none:
    xor a
    ret
    .assert $ == $4F13

; Marks the class-0x00 record on page H as taken up and links it to the
; character. Returns NZ.
func_06_4f13:
    ld l, player_object + obj_enabled
    set 1, [hl]
    ld l, player_object + obj_state
    ld [hl], 2
    inc l
    ld [hl], 0              ; sub_state; NZ from the INC
    ld a, h
    ld hl, first_character_record + obj_related_object2 + 1
    ld [hl-], a
    ld [hl], player_object
    ret
    .assert $ == $4F26

; Id 0x16. Its first two instructions have no translation.
func_06_4f26:
    ld e, player_object + obj_state
    ld a, [de]
    .assert $ == $4F29
func_06_4f29:
    rst $00
    .dw .wait, func_06_4f77, func_06_4ffc, func_06_503f, func_06_50cc, .stuck
    .assert $ == $4F36
; State 0, while the button is held: take up what is in front, or grip the
; wall the character stands against; else tell others where it faces.
.wait:
    call func_06_5416
    jp nz, func_06_49e7
    ld a, [player_ground_type]
    cp 8
    jp z, func_06_49e7
    ld a, [carry_record]
    and a
    jp nz, func_06_49e7
    .assert $ == $4F4B
    call func_06_53e8
    jp z, func_06_50e1
    ld a, [item_reaction_flags]
    and a
    jr nz, .facing
    call func_1c5d
    jr c, func_06_4fd0
    call func_06_4eed
    jr nz, func_06_4fd0
    call func_06_50e7
    jr nz, .facing
    ld a, $41
    ld [carry_state], a
    jp func_06_52e2         ; state 1, animation 0x14
.facing:
    ld a, [first_character_record + obj_direction]
    .inside $4F72
    or $80
    ld [item_use_direction], a
    ret
    .assert $ == $4F77

; State 5 (entered from the lift when the held record says so; id 0x03 takes
; it too): the let-go checks and animation 0x13 while the pull goes on.
; Kept as the fuller description gives it; the shorter one has no state 5.
    .org $5111
.stuck:
    call func_06_53e8
    jp z, func_06_50e1
    call func_06_50d5
    ld a, [first_character_record + obj_knockback_counter]
    and a
    jp nz, func_06_50e1
    ld a, [first_character_record + obj_direction]
    ld hl, opposite_direction_buttons
    rst $10
    call func_06_53eb
    jp nz, func_06_4414
    ld a, $13
    jp func_06_4408
    .assert $ <= $5134

    .org $4F77
; State 1, gripping the wall: pulled back long enough, the tile in front is
; acted on; one that reacts becomes the record DC00, taken up at once.
func_06_4f77:
    call func_06_50d5
    ld a, [first_character_record + obj_knockback_counter]
    and a
    jp nz, func_06_50e1
    .assert $ == $4F81
    call func_06_53e8
    jp z, func_06_50e1
    ld a, [player_airborne]
    and a
    jp nz, func_06_50e1
    call func_06_50e7
.off_the_wall:
    jp nz, func_06_50e1
    ld a, [first_character_record + obj_direction]
    ld hl, opposite_direction_buttons
    rst $10
    call func_06_53eb
    jr nz, .pulling
    ld a, $14               ; from the first entry again
    jp func_06_4408
.pulling:
    call func_06_4414
    ld e, player_object + obj_anim_param
    ld a, [de]
    rla
    ret nc
    call func_06_50e7
    jr nz, .off_the_wall
    xor a                   ; tile action 0
    call func_2b3d
    ret nc                  ; no reaction: tried again next frame
    ld hl, carry_record
    ld [hl], 3
    inc l
    ld [hl], $16
    inc l
    ldh a, [hram_temp + 8]  ; the tile that was there
    ld [hl+], a
    ld e, player_object + obj_local_37
    ld [de], a
    ldh a, [hram_temp + 4]  ; the reaction's effect byte
    ld [hl], a
    ld a, h
    ld hl, first_character_record + obj_related_object2 + 1
    ld [hl-], a
    ld [hl], player_object
    .assert $ == $4FD0

; The lift begins: animation 0x15, or (06:4FD5) the one running.
func_06_4fd0:
    ld a, $15
    call func_06_4408
    .assert $ == $4FD5
func_06_4fd5:
    call .taken
    call func_06_53c2
    ld hl, carry_state
    ld [hl], $C2
    inc l
    ld [hl], 0              ; carried_object
    ld hl, first_character_record + obj_collision_flags
    res 7, [hl]             ; out of the collision pass while lifting
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 2
    ld l, player_object + obj_local_3f
    ld [hl], $0F
    ld a, $9C
    jp func_0c74
    .assert $ <= $4FF8

    .org $4FF8
; By the character's direction: the d-pad bit pointing away from it.
opposite_direction_buttons:
    .db $80, $20, $40, $10
    .assert $ == $4FFC

; State 2, the lift: the animation's param is the lift phase.
func_06_4ffc:
    call func_06_50d5
    call func_06_4414
    ld hl, carried_object
    bit 7, [hl]
    jr nz, .stuck
    ld e, player_object + obj_anim_param
    ld a, [de]
    ld b, a
    bit 7, a
    jr nz, .done
    ld a, [hl]
    and $F0
    add b
    ld [hl], a
    ret
; The held record keeps it off the follow step: the item waits in state 5.
.stuck:
    ld a, $83
    ld [carry_state], a
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 5
    ld a, $13
    jp func_06_4408
; Held: the character walks, turns and is hit again.
.done:
    ld a, $83
    ld [carry_state], a
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 3
    xor a
    ld l, player_object + obj_local_3f
    ld [hl], a
    ld hl, first_character_record + obj_collision_flags
    set 7, [hl]
    .assert $ == $5039
    call func_06_53cb
    .inside $503E
    jp func_06_53b8
    .assert $ == $503F

; State 3, holding: A or B throws toward the d-pad, a hit throws at once.
; A record that is no class-0x00 one of D7-DF flies as the DC00 carrier's.
func_06_503f:
    .inside $5040
    call func_06_50d5
    ld a, [player_airborne]
    rla
    ret c
    ld a, [item_block_signal]
    and a
    ret nz
    ld a, [first_character_record + obj_collision_result]
    and a
    jr nz, .throw
    ld a, [player_input_pressed]
    and $03
    ret z
    call func_2aab
.throw:
    ld hl, first_character_record + obj_related_object2
    ld c, [hl]
    xor a
    ld [hl+], a
    ld b, [hl]
    ld [hl], a
    ld h, b
    ld a, c
    add obj_sub_state
    jp .thrown_record
.thrown_marked:
    ld e, player_object + obj_local_37
    ld a, [de]
    and a
    jr nz, .thrown          ; a pulled tile: DC00 itself
    ld a, c
    and a
    jr nz, .carrier
    ld a, b
    cp $D7
    jr nc, .thrown
.carrier:
    ld hl, carry_record
    inc [hl]
    inc l
    ld [hl], $16
    ld l, player_object + obj_related_object2
    ld [hl], c
    inc l
    ld [hl], b
    push de
    ld d, b
    ld a, c
    add obj_y
    ld e, a
    call func_2202
    pop de
    ld b, h                 ; 0xDC
; The thrown record (the held one, or DC00 as its carrier or as the pulled
; tile): angle = the facing x 8, or 0xFF with no d-pad held.
.thrown:
    ld h, b
    ld l, player_object + obj_angle
    ld a, [first_character_record + obj_direction]
    add a
    add a
    add a
    ld c, a
; 0xFF, not the facing, with no d-pad: the fuller description holds.
    ld a, [player_input_angle]
    rla
    sbc a
    or c
    ld [hl], a
    ld l, player_object + obj_local_38
    ld a, [carried_object]
    ld [hl], a
.released:
    ld hl, carry_state
    xor a
    ld [hl+], a
    ld [hl], a              ; carried_object
    ld h, d
    ld l, player_object + obj_state
    ld [hl], l              ; 4
    ld l, player_object + obj_local_3f
    ld [hl], $0F
    ld a, [controlled_object_page]
    rra
    sbc a
    and $0F
    add $16                 ; 0x25 for the second character
    call func_06_4408
    .assert $ == $50C1
    call func_06_53af
    call func_06_53c2
    ld a, $51
    jp func_0c74
    .assert $ == $50CC

; State 4, the throw's pose to its end.
func_06_50cc:
    ld e, player_object + obj_anim_param
    ld a, [de]
    rla
    jr c, func_06_50e1
    jp func_06_4414
    .assert $ == $50D5

; The carry goes on unless a ground effect acts or someone else ended it;
; else the record is let go and ended, and the caller's run ends with it.
func_06_50d5:
    ld a, [ground_effect_state]
    and a
    jr nz, .drop
    ld a, [carry_state]
    and a
    ret nz
.drop:
    pop hl
    .assert $ == $50E1
; Let go and end.
func_06_50e1:
    call func_2b8a
    jp func_06_49e7
    .assert $ == $50E7

; Z when the character stands squarely against a wall in its direction:
; B, C = the point just past its facing side.
func_06_50e7:
    ld a, [first_character_record + obj_direction]
    ld b, a
    add a
    add b
    ld hl, wall_probe_table
    rst $10
    ld a, [first_character_record + obj_local_33]
    and [hl]
    cp [hl]
    ret nz
    inc hl
    ld a, [first_character_record + obj_y]
    add [hl]
    ld b, a
    inc hl
    ld a, [first_character_record + obj_x]
    add [hl]
    ld c, a
    cp a
    ret
    .assert $ == $5105

; By direction: [wall-contact mask of local_33][dy][dx].
wall_probe_table:
    .db $C0, $FB, $00
    .db $03, $00, $07
    .db $30, $07, $00
    .db $0C, $00, $F8
    .assert $ == $5111

; Id 0x03's state, in the free room at the bank's end: state 5 (and any
; above, counted without bit 7 as the RST 00 reads it) takes id 0x16's
; state 5, the let-go checks of the shared lift, rather than the code that
; follows the table.
    .org $7FB0
func_06_4ea7.known:
    ld e, player_object + obj_state
    ld a, [de]
    and $7F
    cp 5
    jp nc, func_06_4f29.stuck
    jp func_06_4ea7.dispatch
    .assert $ <= $7FC0

; In the free room at the bank's end: the lift keeps the id of what it took
; up; the throw writes the held record only while its block still holds it.
; Gone, the throw goes on without it: no sub_state, no carrier, no angle.
    .org $7FE0
func_06_4fd5.taken:
    call held_object_taken
    jp func_06_53af

; A = the held record's class + sub_state, H = its page.
    .org $7FE6
func_06_503f.thrown_record:
    ld l, a
    call held_object_check
    jp nz, func_06_503f.released
    ld [hl], 2
    jp func_06_503f.thrown_marked
    .assert $ <= $7FF4

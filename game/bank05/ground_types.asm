; The floor under the controlled character: the tile tracking, the ground
; type of the tile by room type, and the ground-type step with a handler
; per type (holes, crumbling and breaking floors, pushing floors and
; currents, the damaging floor, the starts of the ground effects); the
; sampling of the side-view rooms; the damage entries. The record is the
; class-0x00 record of page D.
    .include "shared_names.inc"
    .bank 5

; The damaging floor: 4 points (2 with item 0x1D), a knock-back against
; the movement and 0x28 frames of invincibility; nothing while invincible
; or carried.
    .org $41F3
func_05_41f3:
    ld a, [player_attached_page]
    and a
    ret nz
    ld h, d
    ld l, obj_invincible_counter
    ld a, [hl]
    and a
    ret nz
    ld [hl], $28
    ld a, [equipped_item]
    cp $1D
    ld a, -4
    jr nz, .damage
    ld a, -2
.damage:
    ld l, obj_damage_taken
    add a, [hl]
    ld [hl], a
    ld l, obj_collision_result
    ld [hl], $80
    ld l, obj_angle
    ld a, [hl]
    xor $10                 ; no movement (0xFF) gives 0xEF: no knock-back either
    ld l, obj_knockback_angle
    ld [hl+], a
    ld a, [hl]
    add a, $0A
    ld [hl], a
    ld a, $5F
    call func_0c74
    jr func_05_422e
    .assert $ <= $4226

; The pending damage, adjusted by the equipped item, then applied.
func_05_4226:
    ld e, $06
    ld hl, $4647            ; func_06_4644, entered past its start
    call func_008a
    .assert $ == $422E
; The pending damage applied as it stands.
func_05_422e:
    ld e, $06
    ld hl, $469A            ; func_06_4691, entered past its start
    jp func_008a
    .assert $ <= $4237

; The ground types of the side-view rooms: of the tile at the position and
; of the tile 8 pixels below it.
    .org $4256
func_05_4256:
    call func_1432
    ld [player_tile], a
    ld hl, ground_type_lists
    call func_1ddd
    ld [player_ground_type], a
    ld bc, $0800
    call func_1423
    ld hl, ground_type_lists
    call func_1ddd
    ld [player_ground_type_below], a
    ret
    .assert $ == $4275

ground_type_handler_table equ func_05_4275.handlers

; The ground-type step: nothing but the reset in the air; otherwise the
; handler of the type under the character, with B = the previous cell; a
; type past the handlers has none.
func_05_4275:
    xor a
    ld [ground_effect_flags], a
    ld a, [player_airborne]
    and a
    jp nz, .reset
    call func_05_43b9
    call ground_type_stored
    rst $00
    .assert $ == $4287
.handlers:
    .dw .reset, .hole, .hole, .crumbling, .let_go, .end, .end, .effect_start
    .dw .held, .pushing, .pushing, .pushing, .pushing, func_05_41f3, .breaking, .knock_back
    .dw .effect_41, .footsteps, .current, .current, .current, .current
    .assert $ == $42B3

; Crumbles into a hole after 0x20 frames, unless item 0x22 is equipped.
.crumbling:
    ld a, [equipped_item]
    cp $22
    jr z, .reset
    ld hl, player_tile_frames
    ld a, [hl-]
    cp $20
    jr c, .end
    dec l
    ld c, [hl]              ; player_tile_position
    ld a, $F3
    call func_224c
    xor a
    ld [player_tile_frames], a
; A hole: a step onto the next hole cell of the same type counts as most of
; the time on it; then the hole pull.
.hole:
    xor a
    ld [ground_effect_state], a
    ld a, [player_attached_page]
    and a
    jr nz, .reset
    ld hl, pull_item_state
    bit 6, [hl]
    jr nz, .reset
    ld hl, player_tile_position
    ld a, [hl]
    cp b
    jr z, .pull
    ld l, low(player_ground_type)
    ld a, [hl+]
    cp [hl]                 ; the last frame's type
    jr nz, .pull
    ld l, low(player_tile_frames)
    ld [hl], $0E
.pull:
    call .no_exit
    jp func_05_5dd9

; A footstep sound on the animation's mark.
.footsteps:
    ld h, d
    ld l, obj_anim_param
    bit 5, [hl]
    jr z, .reset
    res 5, [hl]
    ld a, [player_direction_lock]
    and a
    jr nz, .reset
    ld a, $87
    call func_0c74
    jr .reset

; No carrying and no item use here.
.let_go:
    call func_2b8a
    ld a, $FF
    ld [player_face_up], a
    jr .end

; Held fast: every probe point blocked, no collisions.
.held:
    ld h, d
    ld l, obj_local_33
    ld [hl], $FF
    ld l, obj_collision_flags
    res 7, [hl]
    jr .end

.knock_back:
    ld a, [equipped_item]
    cp $21
    jr z, .end
    ld hl, ground_effect_flags
    set 6, [hl]
    jr .end

.reset:
    ld hl, player_tile_frames
    xor a
    ld [hl+], a
    ld [hl], a              ; player_ground_type
.end:
    xor a
    ld [ground_effect_state], a
    ret

; Breaks into tile 0xFD after 0x20 frames; until then a knock-back floor.
.breaking:
    ld hl, player_tile_frames
    ld a, [hl-]
    cp $20
    jr c, .knock_back
    dec l
    ld c, [hl]              ; player_tile_position
    ld a, $FD
    call func_3a52
    jr .effect_start

; Pushed up, right, down or left at 0.5 pixel a frame, against the walls
; of the last probe; item 0x23 stands fast.
.pushing:
    ld a, [player_attached_page]
    and a
    jr nz, .reset
    ld a, [equipped_item]
    cp $23
    jr z, .reset
    ld a, [player_ground_type]
    sub $09
    ld b, $14
.conveyor:
    ld hl, conveyor_angle_table
    rst $10
    ld c, [hl]
    ld a, $01               ; the screen edge is left without the d-pad
    ld [screen_exit_mode], a
    jp func_05_5c90

; A current: pushed at 0.75 pixel a frame, then the ground effect 0x01.
.current:
    ld a, [player_ground_type]
    sub $12
    ld b, $1E
    call .conveyor
; The ground effect 0x01 starts, unless one runs.
.effect_start:
    ld a, [player_attached_page]
    and a
    jr nz, .reset
    ld a, [ground_effect_state]
    and a
    ret nz
    ld h, d
    ld l, obj_local_35
    ld [hl], a
    ld l, obj_knockback_counter
    ld [hl], a
    inc a
    ld [ground_effect_state], a
    jr .no_exit

; The ground effect 0x41 starts, unless one runs.
.effect_41:
    ld hl, pull_item_state
    bit 6, [hl]
    jr nz, .reset
    ld h, d
    ld l, obj_knockback_counter
    ld [hl], 0
    ld a, [ground_effect_state]
    and a
    jr nz, .no_exit
    ld l, obj_local_35
    ld [hl], a
    ld a, $41
    ld [ground_effect_state], a
.no_exit:
    ld a, $80               ; no screen-edge exit this frame
    ld [screen_exit_mode], a
    ret
    .assert $ <= $43AD

    .org $43AD
conveyor_angle_table:
    .db $00, $08, $10, $18

; The tile 5 pixels below the position: its cell, tile and frames on it
; tracked; A = its ground type, B = the cell of the last frame.
    .org $43B9
func_05_43b9:
    ld bc, $0500
    call func_1423
    ld e, a
    ld c, l
    ld hl, player_tile_position
    ld a, [hl+]
    ld b, a
    cp c
    jr nz, .moved
    ld a, [hl]
    cp e
    jr z, .counted
.moved:
    ld [hl], e              ; player_tile
    dec l
    ld [hl], c              ; player_tile_position
    inc l
    inc l
    ld [hl], 0              ; player_tile_frames
    dec l
.counted:
    inc l
    inc [hl]
    inc l
    ld a, [hl+]             ; the last frame's type
    ld [hl], a
    ld a, e
    ld hl, ground_type_lists
    jp func_1ddd
    .assert $ <= $43E3

; (tile, ground type) pairs by room_type, each list ended by a tile 0. The
; handler table by id names this address as its last word.
    .org $7BAD
ground_type_lists:
    .dw .type_0, .type_1, .type_2, .type_3_4, .type_3_4, .type_5
.type_0:
    .db $20, $08, $F3, $01, $F4, $01, $DD, $04, $DE, $04, $DF, $04, $F8, $05, $F9, $05
    .db $D0, $06, $DB, $0E, $DC, $0F, $FD, $07, $FA, $11, $FB, $11, $FC, $11, $D1, $12
    .db $D4, $13, $D2, $14, $D3, $15, $C9, $03, $7B, $10, $7C, $10, $7D, $10, $7E, $10
    .db $7F, $10, $00
.type_1:
    .db $F3, $01, $F4, $01, $F8, $05, $F9, $05, $D0, $06, $D1, $06, $FA, $11, $FB, $11
    .db $FC, $11, $7B, $10, $7C, $10, $7D, $10, $7E, $10, $7F, $10, $C0, $10, $C1, $10
    .db $C2, $10, $C3, $10, $C4, $10, $C5, $10, $C6, $10, $C7, $10, $C8, $10, $C9, $10
    .db $CA, $10, $CB, $10, $CC, $10, $CD, $10, $CE, $10, $CF, $10, $00
.type_2:
    .db $D0, $04, $DD, $04, $DE, $04, $DF, $04, $00
.type_3_4:
    .db $F3, $01, $F4, $01, $F5, $01, $F6, $01, $F7, $01, $FD, $07, $FA, $11, $FB, $11
    .db $FC, $11, $D0, $01, $61, $10, $62, $10, $63, $10, $64, $10, $65, $10, $50, $06
    .db $51, $06, $52, $06, $53, $06, $48, $02, $49, $02, $4A, $02, $4B, $02, $4D, $03
    .db $54, $09, $55, $0A, $56, $0B, $57, $0C, $60, $0D, $8C, $0F, $8D, $0F, $3F, $01
    .db $00
; Flag values besides the types 0x01 and 0x04, read bit by bit in the
; side-view rooms; the second pair of tile 0x0C is never reached.
.type_5:
    .db $16, $10, $18, $10, $17, $90, $19, $90, $F4, $01, $0F, $01, $0C, $01, $1A, $30
    .db $1B, $20, $1C, $20, $1D, $20, $1E, $20, $1F, $20, $20, $40, $22, $40, $0C, $04
    .db $0D, $04, $0E, $04, $02, $00, $00
    .assert $ == $7C9A

; The type under the character kept (free room); back to the step's caller
; when it has no handler, counted without bit 7 as the RST 00 reads it.
    .org $7F58
ground_type_stored:
    ld [player_ground_type], a
    and $7F
    cp $16
    ret c
    pop hl
    ret
    .assert $ == $7F62

; Routines that object scripts call with commands E0 and E1, from 5EA6 to
; 642F, and two that other banks far-call: steps that move the controlled
; and the second character, the drop check of the landing object, the advice
; speaker's hints, payments and rewards, objects made for scenes, and the
; steps of the scripts copied from bank 0x14. Script-called ones run with
; D = the calling record's page; their registers and flags are lost, so
; whatever they report lies in RAM.
;
; Several routines begin one byte after the address the game's own table
; gives them; those addresses lie inside an instruction or a table here.
    .include "shared_names.inc"

    .bank $15

; ---------------------------------------------------------------------------
; Steps of the scenes that walk the two characters about
; ---------------------------------------------------------------------------

    .org $5EA6
; The second character: param 4, visible with ground effects, local_3f 0x19.
func_15_5ea6:
    ld hl, second_character_record + obj_param
    ld [hl], $04
    ld l, player_object + obj_draw_flags
    ld [hl], $C0
    ld l, player_object + obj_local_3f
    ld [hl], $19
    ret
    .assert $ == $5EB4

; Both walk left: the controlled one by its input angle and speed 0x32.
func_15_5eb4:
    ld a, $18
    ld [player_input_angle], a
    ld hl, first_character_record + obj_angle
    ld [hl], a
    ld l, player_object + obj_speed
    ld [hl], $32
    ld hl, second_character_record + obj_local_3f
    ld [hl], $1D
    ret
    .assert $ == $5EC7

; Both face down; the second character also heads down with param 6.
func_15_5ec7:
    ld hl, first_character_record + obj_direction
    ld [hl], $02
    ld hl, second_character_record + obj_direction
    ld [hl], $02
    ld l, player_object + obj_angle
    ld [hl], $10
    ld l, player_object + obj_param
    ld [hl], $06
    ld l, player_object + obj_local_3f
    ld [hl], $03
    ret
    .assert $ == $5EDE

; local_3b = 1 when the companion is 0x0D, else 0.
func_15_5ede:
    ld a, [companion_id]
    cp $0D
    ld a, $00
    jr nz, .store
    inc a
.store:
    ld e, scripted_object + obj_local_3b
    ld [de], a
    ret
    .assert $ == $5EEC

; The caller turns to the controlled character: angle, facing, animation.
func_15_5eec:
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a3
    ld e, scripted_object + obj_direction
    ld [de], a
    jp func_25cb
    .assert $ == $5EFB

; ---------------------------------------------------------------------------
; Landing on the drop object (far-called by its behaviour)
; ---------------------------------------------------------------------------

; The controlled character jumps from the object's place; what the landing
; does comes from the room's cell maps: 1 same floor, 0 down a floor, 0x80
; down two, 0x82 down one and a hop there; 3 where the room has no maps.
; A room's second map is the 22 bytes after its first, whatever they hold.
func_15_5efb:
    ld a, $09
    ld [player_state_request], a
    ld hl, first_character_record + obj_y
    call func_21fd
    ld a, [first_character_record + obj_y]
    srl a
    srl a
    srl a
    srl a
    ldh [hram_temp + 3], a          ; the cell row
    ld a, [first_character_record + obj_x]
    srl a
    srl a
    srl a
    srl a
    xor $0F                         ; the column as a bit number of the row
    ldh [hram_temp + 2], a
    ld hl, drop_room_list_group_4
    ld a, [map_group]
    cp $04
    jr z, .search
    ld hl, drop_room_list
.search:
    ld a, [room_index]
    ld c, a
.entry:
    ld a, [hl+]
    and a
    jr z, .unlisted
    cp c
    jr z, .found
    inc hl
    inc hl
    jr .entry
.unlisted:
    ld a, $03
    jr .store
.found:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ldh a, [hram_temp + 3]
    add a, a
    add a, l
    ld l, a
    jr nc, .row
    inc h
.row:
    ldh a, [hram_temp + 2]
    call func_0205
    ld a, $01
    jr nz, .store
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .store
    ld bc, $0016
    add hl, bc
    ldh a, [hram_temp + 2]
    call func_0205
    ld a, $80
    jr z, .store
    ld a, $82
.store:
    ld [player_state_request_args], a
    ret
    .assert $ == $5F6F

; Rooms with drop maps: room index, address of the first map; 0 ends.
drop_room_list_group_4:
    .db $3E
    .dw drop_cell_map + 0 * 22
    .db $3F
    .dw drop_cell_map + 1 * 22
    .db $43
    .dw drop_cell_map + 2 * 22
    .db $B4
    .dw drop_cell_map + 3 * 22
    .db $C1
    .dw drop_cell_map + 4 * 22
    .db $C2
    .dw drop_cell_map + 5 * 22
    .db $D3
    .dw drop_cell_map + 6 * 22
    .db $00
    .assert $ == $5F85
; Every other group.
drop_room_list:
    .db $37
    .dw drop_cell_map + 7 * 22
    .db $38
    .dw drop_cell_map + 8 * 22
    .db $3A
    .dw drop_cell_map + 10 * 22
    .db $45
    .dw drop_cell_map + 12 * 22
    .db $49
    .dw drop_cell_map + 13 * 22
    .db $4D
    .dw drop_cell_map + 14 * 22
    .db $00
    .assert $ == $5F98

; One word a row, rows 0-10; column c is bit 15 - c. A set bit: the landing
; stays on this floor.
drop_cell_map:
    .dw $FFFF, $FFFF, $FFFF, $FBFF, $FFFF, $FFFF, $FFFF, $FFBF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFF7, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $FFFF, $E00F, $EEEF, $EEEF, $E00F, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $9FFF, $BFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFE3, $FFE3, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $9FCF, $9FCF, $FFFF
    .dw $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FC67, $FFFF
    .dw $FFFF, $FFF3, $FFF3, $FFF3, $FFF3, $FFF3, $FFFF, $FFF3, $FFF3, $FFF3, $FFFF
    .dw $FFFF, $FF1F, $FFFF, $FFFF, $FFFF, $87FF, $87FF, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $87FF, $87FF, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $F01F, $F01F, $F01F, $F01F, $F01F, $F01F, $F01F, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $F01F, $F01F, $F01F, $F01F, $F01F, $F01F, $F01F, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $F7FF, $FFFF, $81FF, $91FF, $81FF, $81FF, $81FF, $81FF, $FFFF
    .dw $FFFF, $8FFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF, $FFFF
    .dw $FFFF, $FFFF, $FFFF, $FFFF, $F47F, $FC7F, $FC7F, $FFFF, $FFFF, $FFFF, $FFFF
    .assert $ == $60E2                  ; room 0x4D's second map is the code below

; ---------------------------------------------------------------------------
; The advice speaker: hints of text group 0x17
; ---------------------------------------------------------------------------

; hint_text_entry = A as given.
func_15_60e2:
    ld hl, hint_text_entry
    ld [hl], a
    ret
    .assert $ == $60E7
; Text 0x17:A as given.
script_routines_5ea6_text_as_given:
    ld c, a
    jr script_routines_5ea6_adjusted_text.open
    .assert $ == $60EA
; The topic's hint, remembered, and its text.
script_routines_5ea6_topic_text:
    call func_15_60fc
    jr script_routines_5ea6_adjusted_text.open
    .assert $ == $60EF
; Entry A, adjusted for the save variant, remembered and shown.
script_routines_5ea6_keep_and_show:
    call func_15_6104
    .inside $60F3
    jr script_routines_5ea6_adjusted_text.open
    .assert $ == $60F4
; Entry A adjusted for the save variant, shown; the hint is left alone.
script_routines_5ea6_adjusted_text:
    call func_15_610c
.open:
    ld b, $17
    jp func_184b
    .assert $ == $60FC

; hint_text_entry = the topic's entry, adjusted; C = that entry. Topics 13
; and 14 read the two bytes after the table, the next routine's first.
func_15_60fc:
    ld hl, hint_entry_table
    ld a, [progress_branch]
    rst $10
    ld a, [hl]
    .assert $ == $6104
; hint_text_entry = entry A adjusted; C = that entry.
func_15_6104:
    call func_15_610c
    ld a, c
    ld [hint_text_entry], a
    ret
    .assert $ == $610C

; C = entry A, plus 0x1B in the save variant, whose texts follow.
func_15_610c:
    ld c, a
    call func_196b
    ret z
    ld a, c
    add a, $1B
    ld c, a
    ret
    .assert $ == $6116

; The hint entry of each topic 0-12.
hint_entry_table:
    .db $03, $05, $08, $0A, $0C, $11, $13, $15, $17, $06, $0E, $11, $18
    .assert $ == $6123

; The speaker takes animation A and keeps its number in local_37; animation
; 0 first makes a new attachment, pointed at by related_object.
script_routines_5ea6_speaker_animation:
    cp $00
    jr nz, .start
    .inside $6129
    call func_15_615f
    xor a
.start:
    ld h, d
    ld l, scripted_object + obj_local_37
    ld [hl], a
    jp func_25cb
    .assert $ == $6132

; Object 0x60/0x42 at y 0x60 and an x away from the controlled character,
; which placed_object_x keeps for later visits.
func_15_6132:
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $42
    inc l
    ld [hl], $00
    ld l, scripted_object + obj_y
    ld [hl], $60
    ld a, [first_character_record + obj_x]
    ld c, $50
    cp $64
    jr nc, .store
    cp $3C
    jr c, .store
    ld c, $40
    cp $50
    jr nc, .store
    ld c, $60
.store:
    ld a, c
    ld l, scripted_object + obj_x
    ld [hl], a
    ld [placed_object_x], a
    ret
    .assert $ == $615F

; The attachment, a creature 0x56 of the speaker's sub_id; each points at
; the other, and room_vars bit 7 waits for it to reach its state 2.
func_15_615f:
    call func_2e08
    ret nz
    ld [hl], $56
    inc l
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    ld l, hittable_object + obj_related_object2
    ld [hl], scripted_object
    inc l
    ld [hl], d
    ld e, scripted_object + obj_related_object
    ld a, hittable_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld hl, room_vars
    res 7, [hl]
    ret
    .assert $ == $617E

; Object 0x93/1 at the speaker.
script_routines_5ea6_speaker_object:
    .inside $617F
    ld bc, $9301
    jp func_24b1
    .assert $ == $6184

; The cutscene 0x0E is asked for, and game flag 0x19 set.
script_routines_5ea6_cutscene:
    ld a, $0E
    ld [cutscene_request], a
    ld a, $19
    jp func_30cd
    .assert $ == $618E

; Outside the save variant the scene's freeze ends.
func_15_618e:
    ld a, [save_variant_flag]
    and a
    ret nz
    ld [cutscene_active], a
    ld [freeze_flags], a
    ret
    .assert $ == $619A

; Unless a room change has set an arrival cell, the controlled character
; stands in front of the speaker, facing up.
func_15_619a:
    ld a, [warp_dest_position]
    and a
    ret nz
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    ld l, player_object + obj_y
    ld [hl], $68
    ld l, player_object + obj_x
    ld [hl], $50
    ld l, player_object + obj_z
    ld [hl], $00
    ret
    .assert $ == $61B4

; ---------------------------------------------------------------------------
; Steps of the scripts copied from bank 0x14 (and of other scenes)
; ---------------------------------------------------------------------------

; An effect object on point A of the grid; A is not checked.
func_15_61b4:
    ld bc, effect_grid_table
    call func_007e
    call func_3ac6
    ret nz
    ld [hl], $05
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ == $61CA

; y, x of a 3 x 3 grid, 10 pixels apart, by rows.
effect_grid_table:
    .db $26, $26, $26, $30, $26, $3A
    .db $30, $26, $30, $30, $30, $3A
    .db $3A, $26, $3A, $30, $3A, $3A
    .assert $ == $61DC

; A counted creature 0x4F in the middle of the grid.
func_15_61dc:
    call func_2e08
    ret nz
    ld [hl], $4F
    ld l, hittable_object + obj_y
    ld [hl], $30
    ld l, hittable_object + obj_x
    ld [hl], $30
    ret
    .assert $ == $61EB

; The caller takes animation 1 and stands at y 0x30, x 0x78.
func_15_61eb:
    ld a, $01
    call func_25cb
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], $30
    ld l, scripted_object + obj_x
    ld [hl], $78
    ret
    .assert $ == $61FA

; A counted creature 0x20/1 at the caller.
func_15_61fa:
    call func_2e08
    ret nz
    ld [hl], $20
    inc l
    ld [hl], $01
    jp func_21fd
    .assert $ == $6206

; A counted creature 0x4A at the caller.
func_15_6206:
    call func_2e08
    ret nz
    ld [hl], $4A
    jp func_21fd
    .assert $ == $620F

; The price of sub_id taken, clamped at 0; local_3f = 0 when there was no
; money at all (nothing taken), else 1.
script_routines_5ea6_payment:
    ld hl, money_bcd
    ld a, [hl+]
    or [hl]
    ld e, scripted_object + obj_local_3f
    ld [de], a
    ret z
    ld a, $01
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, price_index_table
    rst $10
func_15_6222:
    ld a, [hl]
    .inside $6225
    jp func_1751
    .assert $ == $6226

; Item 0x28 with the price index of sub_id as its parameter.
script_routines_5ea6_reward:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, price_index_table
    rst $10
    ld c, [hl]
    ld a, $28
    jp func_16eb
    .assert $ == $6233

; Amount indexes by sub_id: 300, 200, 100, 300, 100, 200, 50, 100.
price_index_table:
    .db $10, $0D, $0C, $10, $0C, $0D, $0B
.last:
    .db $0C
    .assert $ == $623B

; room_vars = 0 when item 0x40's value has bit 3, else 1 (not owned: 1).
script_routines_5ea6_item_test:
    ld a, $40
    call func_1717
    and $08
    ld b, $00
    jr nz, .store
    inc b
.store:
    ld a, b
    ld [room_vars], a
    ret
    .assert $ == $624C

; Two spawns.
func_15_624c:
    call func_15_624f
    .assert $ == $624F
; An effect object at the next point of the table; local_3e counts on also
; when no record is free, and nothing bounds it.
func_15_624f:
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld a, [hl]
    inc [hl]
    ld bc, spawn_position_table
    call func_007e
    call func_3ac6
    ret nz
    ld [hl], $05
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ == $626A

; y, x: four groups of seven, six points round a centre and the centre,
; each group 0x10 to the right of the one before.
spawn_position_table:
    .db $1E, $2E, $1E, $42, $26, $38, $16, $2E, $16, $42, $0E, $38, $1A, $38
    .db $1E, $3E, $1E, $52, $26, $48, $16, $3E, $16, $52, $0E, $48, $1A, $48
    .db $1E, $4E, $1E, $62, $26, $58, $16, $4E, $16, $62
.entry_19:
    .db $0E, $58, $1A, $58
    .db $1E, $5E, $1E, $72, $26, $68, $16, $5E, $16, $72, $0E, $68, $1A, $68
    .assert $ == $62A2

; Item 0x52 given up, then the reward object below.
script_routines_5ea6_trade:
    ld a, $52
.remove:
    call func_1702
    .assert $ == $62A7
; Object 0x60/1 at the controlled character, param = item 1's value, at
; most 2 (0 when it is not owned).
script_routines_5ea6_reward_object:
    ld a, $01
    call func_1717
    jr c, .owned
    xor a
.owned:
    cp $03
    jr c, .param
    ld a, $02
.param:
    ld c, a
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $01
    inc l
    ld [hl], c
    push de
    ld de, first_character_record + obj_y
    call func_2202
    pop de
    ret
    .assert $ == $62CA

; The caller's animation of the facing toward the controlled character;
; its angle and direction stay as they are.
script_routines_5ea6_face_player:
    call func_1e5a
func_15_62cd:
    call func_26a4
func_15_62d0:
    jp func_25cb
    .assert $ == $62D3

; A timed effect A frames long, 13 pixels above the caller.
script_routines_5ea6_effect_above:
    ld bc, $F300
    .inside $62D8
    jp func_2727
    .assert $ == $62D9

; A timed effect of 0x40 frames, 8 above and 16 left of the caller.
script_routines_5ea6_effect_aside:
    ld b, $F8
    ld c, $F0
    ld a, $40
    jp func_2727
    .assert $ == $62E2

; The scene's end: game flags 0x16 and 0x2F, the room change, sound 0xBC.
func_15_62e2:
    ld a, $16
    call func_30cd
    ld a, $2F
    call func_30cd
    ld hl, script_routines_5ea6_exit
    call func_1970
    ld a, $BC
    jp func_0c74
    .assert $ == $62F7

; Group 0 (direct), room 0x5B, transition 0, cell 0x14, pending 0x83.
script_routines_5ea6_exit:
    .db $80, $5B, $00
.cell:
    .db $14, $83
    .assert $ == $62FC

; The controlled character faces up and is asked for state 8.
script_routines_5ea6_face_up:
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    jp func_29f4
    .assert $ == $6304

; State 8, on the ground.
func_15_6304:
    call func_29f4
    .inside $6309
    jp func_29d3
    .assert $ == $630A

; The next screen state (0xFF wraps to 0).
script_routines_5ea6_next_screen_state:
    ld hl, screen_state
    inc [hl]
    ret
    .assert $ == $630F

; A random animation 0-3 of the caller.
script_routines_5ea6_random_animation:
    .inside $6311
    call func_041a
    and $03
    .inside $6316
    jp func_25cb
    .assert $ == $6317

; State 8; the controlled character faces right and is shown.
script_routines_5ea6_face_right:
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $01
    ld l, player_object + obj_draw_flags
    .inside $6322
    set 7, [hl]
    ret
    .assert $ == $6324

; The caller's animation of the side the controlled character stands on,
; taken also when it stands 16 pixels away or more and there is no side.
script_routines_5ea6_face_side:
    ld c, $10
    call func_1f60
    rrca
    and $03
    jp func_25cb
    .assert $ == $632F

; ---------------------------------------------------------------------------
; The two scenes of object 0xB3, and the group of object 0xC3
; ---------------------------------------------------------------------------

; A fade of kind 5 or 6, then masks of background palettes 1-6 alone.
script_routines_5ea6_fade_out:
    .inside $6330
    call func_31d4
    jr script_routines_5ea6_fade_in.masks
    .assert $ == $6334
script_routines_5ea6_fade_in:
    call func_31fb
.masks:
    ld a, $7E
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
    xor a
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    ret
    .assert $ == $6347

; Secondary object 0x27 at (0x58, 0x38) or (0x18, 0x50); its sub_id is
; counted up from the new record's 0.
script_routines_5ea6_sparkle_low:
    ld bc, $5838
    .inside $634B
    jr script_routines_5ea6_sparkle_high.make
    .assert $ == $634C
script_routines_5ea6_sparkle_high:
    ld bc, $1850
.make:
    call func_3ea7
    ret nz
    ld [hl], $27
    inc l
    inc [hl]
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    ret
    .assert $ == $635E

; Figure 0xBF from the record at BC: sub_id, y, x.
script_routines_5ea6_figure_0:
    ld bc, script_routines_5ea6_figure_records
    .inside $6362
    jr script_routines_5ea6_figure_1.make
    .assert $ == $6363
script_routines_5ea6_figure_1:
    ld bc, script_routines_5ea6_figure_records + 3
.make:
    call func_3ac6
    ret nz
    ld [hl], $BF
    inc l
    ld a, [bc]
    ld [hl], a
    inc bc
    jr script_routines_5ea6_make_b4.place
    .assert $ == $6372

script_routines_5ea6_figure_records:
    .db $00, $60, $38
    .db $01, $20
.last:
    .db $50
    .assert $ == $6378

; Graphics set 0xB4 asked for.
script_routines_5ea6_graphics:
    ld a, $01
    ld [object_gfx_load_request], a
    ld a, $B4
    ld [object_gfx_request], a
    ret
    .assert $ == $6383

; Two figures 0xB4, of sub_ids 0 and 1.
func_15_6383:
    ld bc, script_routines_5ea6_b4_records
    call script_routines_5ea6_make_b4
    ld bc, script_routines_5ea6_b4_records + 3
    .assert $ == $638C
; Figure 0xB4 from the record at BC: sub_id, y, x.
script_routines_5ea6_make_b4:
    call func_3ac6
    ret nz
    ld [hl], $B4
    inc l
    ld a, [bc]
    ld [hl], a
    inc bc
.place:
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ == $63A0

script_routines_5ea6_b4_records:
    .db $00, $28, $50
.second:
    .db $01, $28, $50
    .assert $ == $63A6

; The hint-giving object 0x22/9 at (0x40, 0x50).
script_routines_5ea6_hint_giver:
    call func_3ac6
    ret nz
    ld [hl], $22
    inc l
    ld [hl], $09
    ld l, scripted_object + obj_y
    ld [hl], $40
    ld l, scripted_object + obj_x
    ld [hl], $50
    ret
    .assert $ == $63B8

; A talker faces back the way the controlled character faces.
script_routines_5ea6_face_back:
    ld a, [first_character_record + obj_direction]
    xor $02
    jp func_25cb
    .assert $ == $63C0

    .org $63DD
; The cast of object 0xC3's scene: six records of the table, the last three
; from where the one before left BC. Once no record is free none is made.
func_15_63dd:
    ld bc, scene_spawn_records
    call func_15_63f5
    ld bc, scene_spawn_records + 5
    call func_15_63f5
    ld bc, scene_spawn_records + 15
    call func_15_63f5
    call func_15_63f5
    call func_15_63f5
    .assert $ == $63F5
; A scripted object from the record at BC: id, sub_id, param, y, x; BC
; moves past it only when a record was free.
func_15_63f5:
    call func_3ac6
    ret nz
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [bc]
    inc bc
    ld [hl], a
    ret
    .assert $ == $640D

; The third record (0xBA) is not one of the cast.
scene_spawn_records:
    .db $95, $05, $00, $14, $50
    .db $44, $06, $00, $48, $50
    .db $BA, $03, $00, $88, $40
.fourth:
    .db $96, $06, $00, $48, $38
    .db $96, $06, $01, $48, $68
    .db $96, $05, $02, $28, $30
    .db $96, $05, $03, $28, $70
    .assert $ == $6430

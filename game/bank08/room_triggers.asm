; Small room objects: a one-shot animation effect, the change to the next
; area variant, the floor-cell and warp triggers, the section script
; carrier, and the one-time room event that shakes the screen and changes
; a block of cells.
    .include "shared_names.inc"
    .bank $08

; Id 0x56: one animation at a fixed place, gone on the entry whose param
; is 0xFF; param bit 0 chooses draw priority 1 over 2.
    .org $5115
func_08_5115:
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    call func_15e9
    ld a, $6F
    call func_0c74
    ld e, scripted_object + obj_param
    ld a, [de]
    rra
    jp c, func_1e1e
    jp func_1e27
.running:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_3ad9
    jp func_25b8
    .assert $ == $5138

; Id 0x15: on to the next variant the item allows, in map group 0 outside a
; cutscene; it lives one frame. Only bits 0-3 name variants, so only they
; let the search start: one of 4-6 alone would leave it no bit to stop at.
func_08_5138:
    ld a, [cutscene_active]
    ld hl, player_defeated
    or [hl]
    jr nz, .done
    ld a, [map_group]
    and a
    jr nz, .done
    ld hl, item_07_variants
    ld a, [hl]
    and $0F
    jr z, .done
    ld a, [area_variant]
.next:
    inc a
    and 3
    ld c, a
    call func_0205
    ld a, c
    jr z, .next
    call func_3a9c
    ld a, $5C
    call func_0c74
    ld a, 2
    ld [palette_fade_delay], a
.done:
    jp func_3ad9
    .assert $ <= $516C

; Id 0x1F: five kinds of trigger by sub_id; a sub_id past the table's 14
; is ignored.
    .org $516C
func_08_516c:
    call sub_id_below_14
    rst $00
    .dw func_08_518c, func_08_518c, func_08_51b6, func_08_51b6, func_08_51b6
    .dw func_08_5235, func_08_5235, func_08_5235, func_08_526b, func_08_526b
    .dw func_08_526b, func_08_526b, func_08_526b, func_08_52ae
    .assert $ == $518C

; A floor cell: marked once a transition with bit 0 has been seen (the map
; byte alone), then changed to tile 0xEB under the controlled character's
; feet, which freezes its input.
func_08_518c:
    call func_23b9
    jr nz, .armed
    ld a, [screen_transition]
    bit 0, a
    ret z
    ld a, 1
    ld [de], a
    call func_1432
    ld [hl], $20
.armed:
    ld a, [player_airborne]
    and a
    ret nz
    call func_1432
    ld a, [player_tile_position]
    cp l
    ret nz
    ld [hl], $EB
    ld a, $81
    ld [freeze_flags], a
    jp func_3ad9
    .assert $ == $51B6

; The second character's contact warps.
func_08_51b6:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_51c0, second_warp_armed, second_warp_held
    .assert $ == $51C0

; Set-up of the second character's warps: the row's destination into
; local_30-local_32, its half-width, half-height 0x0A; state 2 while the
; controlled character already touches it, else 1.
func_08_51c0:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    sub 2
    add a, a
    add a, a
    ld hl, second_character_warp_table
    rst $10
    ld e, scripted_object + obj_local_30
    ld b, 3
    call func_0462
    ld a, [hl]
    ld e, scripted_object + obj_radius_x
    ld [de], a
    dec e
    ld a, $0A
    ld [de], a
    call func_1bee
    ld a, 1
    adc a, 0
    ld e, scripted_object + obj_state
    ld [de], a
    ret
    .assert $ == $51E5

second_character_warp_table:
    .db $05, $BC, $97, $10
    .db $05, $BD, $97, $18
    .db $05, $0D, $97, $18
    .db $00, $2E, $61, $00
    .db $00, $2E, $75, $00
    .db $00, $5A, $54, $00
    .assert $ == $51FD

; Armed: warps are held off while it waits for the second character.
second_warp_armed:
    ld a, d
    ld [warp_check_disable], a
    ld a, [controlled_object_page]
    cp high(second_character_record)
    ret nz
    call func_1bee
    ret nc
    xor a
    ld [warp_transition], a
; The room change to local_30-local_32 begins.
.start:
    ld hl, warp_dest_group
    ld e, scripted_object + obj_local_30
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl+], a
    inc l
    inc e
    ld a, [de]
    ld [hl+], a
    ld [hl], 3
    ld a, 1
    ld [screen_transition], a
    jp func_3ad9

; Set up in contact: armed once the contact ends.
second_warp_held:
    call func_1bee
    ret c
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ret
    .assert $ <= $5235

; The second character's forced warps: no contact asked.
    .org $5235
func_08_5235:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, func_08_5249, func_08_5249
    .assert $ == $523F
.setup:
    call func_08_51c0
    xor a
    ld [music_playing], a
    jp func_26ac
    .assert $ == $5249

func_08_5249:
    ld a, d
    ld [screen_exit_lock], a
    ld a, [controlled_object_page]
    cp high(second_character_record)
    ret nz
    xor a
    ld [screen_exit_lock], a
    ld hl, screen_transition
    bit 0, [hl]
    ret nz
    ld [hl], a
    ld a, $FF
    ld [freeze_flags], a
    ld [music_playing], a
    jp second_warp_armed.start
    .assert $ <= $526B

; The ground-effect warps into map group 7, by the row of sub_id - 8.
    .org $526B
func_08_526b:
    call ground_warp_test
    ret nc
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    sub 8
    add a, a
    ld hl, ground_effect_warp_table
    rst $10
    ld a, [hl+]
    ld b, [hl]
    ld hl, warp_dest_group
    ld [hl], $87
    inc l
    ld [hl+], a
    ld [hl], 1
    inc l
    ld [hl], b
    inc l
    ld [hl], 3
    jp func_3ad9

; The first frame sets both radii to 2; then carry when the controlled
; character touches it while bit 7 of ground_effect_state is set.
ground_warp_test:
    call func_23b9
    jr nz, .armed
    inc a
    ld [de], a
    ld a, 2
    call func_248d
.armed:
    ld a, [ground_effect_state]
    rla
    ret nc
    jp func_1bee
    .assert $ <= $52A4

    .org $52A4
ground_effect_warp_table:
    .db $E0, $02, $E1, $0B, $E4, $02, $E6, $02, $E7, $0D
    .assert $ == $52AE

; The same trigger with a fixed destination.
func_08_52ae:
    call ground_warp_test
    ret nc
    ld hl, warp_dest_group
    ld [hl], $85
    inc l
    ld [hl], $12
    inc l
    ld [hl], $05
    inc l
    ld [hl], $29
    inc l
    ld [hl], 3
    jp func_3ad9
    .assert $ <= $52C6

; Id 0x20: the script of the room's section and sub_id, solid in state 2.
    .org $52D4
func_08_52d4:
    call func_2697
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_52e1, func_08_530a, func_08_5307
    .assert $ == $52E1

; The script's first frame runs now, its end is seen next frame.
func_08_52e1:
    call func_239b
    xor a
    ld [room_vars + 1], a
    ld [room_vars + 2], a
    ld a, [room_section]
    cp $0C                  ; no section (0xFF) or one past the table
    jp nc, func_3ad9
    ld hl, section_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call section_script_sub_id
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    jp func_250c
    .assert $ == $5307

func_08_5307:
    call func_261d
    .assert $ == $530A
func_08_530a:
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $5311

section_script_table:
    .dw .s00, .s01, .s02, .s03, .s04, .s05, .s06, .s07, .s08, .s09, .s0a, .s0a
    .assert $ == $5329
.s00: .dw trigger_ended_script, $4B78
.s01: .dw $4B69, $4B78, $4B78, $4B84
.s02: .dw $4B97, $4B69, $4BA6
.s03: .dw $4BB9, $4BC4, $4BCA, $4BD9, section_call_script_3_4
.s04: .dw $4BEC, $4BFB, $4BFB, $4C09, $4B84, $4B69, $4C0E, $4C17
.s05: .dw $4C20, $4C25, $4B69, $4B84
.s06: .dw $4C2B, $4C34, $4C47, $4C50, $4C58, $4C63, $4C6B, $4B69, $4C6F, $4C90, $4C94, $4CA5, $4CB5, $4CC0, section_call_script_6_14
.s07: .dw $4CE6, $4CF2, $4B69, $4B84, $4D05, section_call_script_7_5, $4D16, $4D28, $4D2C, $4D30, $4D44, $4D53, $4CE8, $4CD3, $4CDC
.s08: .dw $4D5B, $4D64, $4D6D, $4C2B, $4D7A, $4D8C, $4D96, $4B69, $4B84, $4DAB, $4DB4, $4DBB
.s09: .dw $4DC2, section_call_script_9_1
.s0a: .dw $4C2B, $4B78, $4DCD, $4D16, $4DDB, $4DDF, $4DD4
    .assert $ == $53C3

; Id 0x21: the one-time event of its room. The entry runs interpreted up to
; its jump.
func_08_53c3:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_53d1, func_250c, func_08_53ec, func_08_5401, func_08_5437
    .assert $ == $53D1

; Done before (the room's flag bit 7): gone. Else the block's top rows made
; passable and the script that starts the event.
func_08_53d1:
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    call func_239b
    ld a, 1
    ld [warp_check_disable], a
    call func_08_5469
    ld hl, $4DEA
    jp func_24fe
    .assert $ <= $53EC

; The event begins: the character held, the screen shaking, 30 frames to
; the first step.
    .org $53EC
func_08_53ec:
    call func_239b
    inc l
    inc l
    ld [hl], $1E
    call func_29f4
    ld hl, freeze_flags
    set 7, [hl]
    call func_08_545d
    jr func_08_5401
    .assert $ <= $5401

; Debris on even frames; four timed steps of graphics and sound, the shake
; kept up between them.
    .org $5401
func_08_5401:
    call func_08_54ae
    call func_2387
    jp nz, func_08_545d
    ld e, scripted_object + obj_counter2
    ld a, [de]
    cp 4
    jr c, .step
    call func_239b
    jr .shake
.step:
    inc a
    ld [de], a
    push af
    call func_08_549d
    ld a, $82
    call func_0c74
    pop af
    ld hl, event_step_table
    rst $18
    ld a, [hl]
    ld e, scripted_object + obj_counter
    ld [de], a
.shake:
    jp func_08_5463
    .assert $ <= $542D

    .org $542D
event_step_table:
    .db $1E, $00, $3C, $00, $2D, $00, $28, $00, $23, $00
    .assert $ == $5437

; The end: final collision bytes, everything released, the room's music.
func_08_5437:
    ld a, 9
    ld hl, event_cell_list
    ld bc, event_collision_after
    call func_08_5471
    xor a
    ld [warp_check_disable], a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld a, $4D
    call func_0c74
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    jp func_3ad9
    .assert $ == $545D

; The shake timers: horizontal 0x0F, vertical 4.
func_08_545d:
    ld a, $0F
    ld [screen_shake_timers + 1], a
    ret
    .assert $ == $5463
func_08_5463:
    ld a, 4
    ld [screen_shake_timers], a
    ret
    .assert $ == $5469

; Collision bytes of the block: A pairs of cell (HL) and value (BC).
func_08_5469:
    ld a, 9
    ld hl, event_cell_list
    ld bc, event_collision_before
    .assert $ == $5471
func_08_5471:
    ld d, high(room_collision_map)
.cell:
    push af
    ld e, [hl]
    inc hl
    ld a, [bc]
    inc bc
    ld [de], a
    pop af
    dec a
    jr nz, .cell
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ <= $5482

    .org $5482
event_cell_list:
    .db $23, $24, $25, $33, $34, $35, $43, $44, $45
event_collision_before:
    .db $00, $00, $00, $00, $00, $00, $04, $0C, $08
event_collision_after:
    .db $01, $03, $02, $0F, $0F, $0F, $0F, $0C, $0F
    .assert $ == $549D

; Graphics step A of the event.
func_08_549d:
    ld hl, event_gfx_steps
    rst $10
    ld a, [hl]
    call func_379c
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ == $54A9

event_gfx_steps:
    .db $20, $21, $22, $23, $04
    .assert $ == $54AE

; On even frames one piece of debris (id 0x4B) below the block, by a
; random byte; none when no record is free.
func_08_54ae:
    ld a, [frame_tick]
    rra
    ret c
    call func_042f
    ld c, a
    call func_3ac6
    ret nz
    ld [hl], $4B
    inc l
    ld a, [frame_tick]
    and 6
    rrca
    push hl
    ld hl, event_debris_sub_ids
    rst $10
    ld a, [hl]
    pop hl
    ld [hl], a
    ld a, l
    add a, obj_y - obj_sub_id
    ld l, a
    ld a, c
    and 7
    add a, $44
    ld [hl], a
    inc l
    inc l
    ld a, c
    rrca
    rrca
    rrca
    and $1F
    add a, $38
    ld [hl], a
    ret
    .assert $ <= $54E4

    .org $54E4
event_debris_sub_ids:
    .db $00, $01, $00, $00
    .assert $ == $54E8

; Section 0's first script (bank 0x0B) ends at once.
    .bank $0B
    .org $4B77
trigger_ended_script:
    .db $00
    .assert $ == $4B78

; Scripts that call one routine of bank 0x15 and end, by section and sub_id.
    .org $4BE8
section_call_script_3_4:
    .db $E0
    .dw func_15_5512
    .db $00
    .assert $ == $4BEC
    .org $4CCF
section_call_script_6_14:
    .db $E0
    .dw func_15_5562
    .db $00
    .assert $ == $4CD3
    .org $4D12
section_call_script_7_5:
    .db $E0
    .dw func_15_5578
    .db $00
    .assert $ == $4D16
    .org $4DC9
section_call_script_9_1:
    .db $E0
    .dw func_15_56e0
    .db $00
    .assert $ == $4DCD

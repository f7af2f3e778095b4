; Sequence 0 of the five-sequence cutscene: a full-screen picture with a
; sprite overlay in place of the play screen, scrolled sideways and left
; early with A; then, back on the play screen, in step with the scene's
; objects through scene_cue and scene_cue_bits: ten secondary objects
; released one after another, groups of room cells redrawn on request, two
; more objects and three text boxes; it hands over to sequence 1.
    .include "shared_names.inc"
    .bank 3

; One frame: the step, then the game-play frame, except while the picture
; stands (steps 2 and 3), when no object may move or draw over it.
    .org $730B
func_03_730b:
    call func_03_731b
    ld hl, cutscene_state
    ld a, [hl]
    cp 2
    ret z
    cp 3
    ret z
    jp func_3382
    .assert $ == $731B

func_03_731b:
    ld de, cutscene_state
    ld a, [de]
    rst $00
    .dw func_03_7340, func_03_7348, func_03_7428, func_03_746a
    .dw func_03_7484, func_03_74fd, func_03_7565, func_03_757a
    .dw func_03_7586, func_03_759a, func_03_75b4, func_03_75bf
    .dw func_03_75c6, func_03_75d1, func_03_75dd, func_03_75ec
    .assert $ == $7340

; Step 0 runs into step 1 in the same frame.
func_03_7340:
    ld a, 1
    ld [de], a
    ld a, $55
    call func_0c74
    .assert $ == $7348

; Step 1: the play screen saved, the picture put up.
func_03_7348:
    ld a, $FF
    ld [room_gfx_sets + 5], a   ; no tile-map updates over the picture
    ld a, 1
    ld [scene_cue], a
    ld [cutscene_active], a
    ld hl, first_character_record + obj_draw_flags
    res 7, [hl]
    call func_1a6e          ; save the play screen
    ld a, $0C
    call func_0602
    ld a, $95
    call func_04e7
    ld a, 4
    call func_02ea
    ld a, low(600)
    ld [screen_state], a
    ld a, high(600)
    ld [screen_substate], a
    ld a, $28
    ld [screen_vars + 1], a ; scroll steps left
    call func_3168          ; fade kind 2, step 3
    call func_03_7a66
    ld a, 2
    ld [screen_vars], a     ; sequence 2 takes its shake phase from here
    .assert $ == $7386      ; runs into the picture

; The picture's sprites, held in place on the scrolling background.
func_03_7386:
    call func_047b
    ld a, [display_regs_next + 2]
    cpl
    inc a
    ld c, a
    ld b, 0
    ld hl, sequence0_picture_sprites
    jp func_0d3d
    .assert $ == $7397

; The picture's sprite_layout (36 sprites, to 7427) is data this listing
; does not give.
sequence0_picture_sprites:

; Step 2: 600 counted frames once the fade is over, or A in the last 240.
    .org $7428
func_03_7428:
    ld a, [palette_fade_kind]
    and a
    jp nz, func_03_7386
    call func_03_7458
    call func_03_7386
    ld hl, screen_state
    call func_0237
    jr z, .finish
    ld a, [screen_substate]
    and a
    ret nz
    ld a, [screen_state]
    cp $F0
    ret nc
    ld a, [joypad_pressed]
    rrca                    ; A
    ret nc
    .assert $ == $744D
.finish:
    ld a, $55
    call func_0c74
    call func_03_7a66
    jp func_313b            ; fade kind 1, step 3
    .assert $ == $7458

; One pixel of sideways scroll every eight frames while steps are left.
func_03_7458:
    ld a, [frame_tick]
    and 7
    ret nz
    ld hl, screen_vars + 1
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ld hl, display_regs_next + 2
    inc [hl]
    ret
    .assert $ == $746A

; Step 3: the play screen back once the fade is over.
func_03_746a:
    ld a, [palette_fade_kind]
    and a
    jp nz, func_03_7386
    xor a
    ld [room_gfx_sets + 5], a
    ld hl, first_character_record + obj_draw_flags
    set 7, [hl]
    ld [scene_cue], a
    call func_03_7a66
    jp func_1a72            ; restore the play screen
    .assert $ <= $7484

; Step 4: on cue 2 the first object, and the colours fade toward a set of
; their own.
    .org $7484
func_03_7484:
    ld a, [scene_cue]
    cp 2
    ret nz
    xor a
    ld hl, screen_substate
    ld [hl], a
    call func_03_74aa
    ld hl, palette_target + 2 * 8   ; BG palette 2 on
    ld bc, $44E8                    ; 16:44E8
    call func_13b4
    ld a, $F0
    call func_0c74
    jp func_03_7a66
    .assert $ == $74A3

; The spawn countdown: at 0 the next entry; Z once the table has ended.
func_03_74a3:
    call func_2da2          ; HL = screen_state
    ret nz
    inc hl
    inc [hl]                ; screen_substate
    ld a, [hl]
    .assert $ == $74AA

; Spawn entry A: its count into screen_state; Z at the end mark.
func_03_74aa:
    add a, a
    add a, a
    ld hl, sequence0_spawn_table
    rst $10
    ld a, [hl+]
    ld [screen_state], a
    inc a
    ret z
    .assert $ == $74B6

; A secondary object 0x27 from [param][y][x] at HL. Z clear either way.
func_03_74b6:
    ld d, h
    ld e, l
    call func_3ea7          ; a secondary record
    jr nz, .none
    ld [hl], $27
    inc hl
    inc [hl]                ; sub_id
    inc hl
    ld a, [de]
    ld [hl], a              ; param
    inc de
    ld a, l
    add a, obj_y - obj_param
    ld l, a
    ld a, [de]
    ld [hl+], a             ; y
    inc hl
    inc de
    ld a, [de]
    ld [hl], a              ; x
.none:
    ret
    .assert $ <= $74D1

    .org $74D1
; [frames until the next][param][y][x] of each object 0x27, then the end.
sequence0_spawn_table:
    .db $3C, $00, $50, $20
    .db $3C, $01, $70, $58
    .db $28, $00, $40, $80
    .db $28, $00, $18, $30
    .db $1E, $02, $10, $80
    .db $1E, $00, $40, $48
    .db $14, $00, $20, $70
    .db $14, $04, $78, $88
    .db $14, $08, $70, $70
    .db $14, $00, $40, $40
    .db $FF
; The object of step 7.
sequence0_lone_object:
    .db $10, $70, $18
    .assert $ == $74FD

; Step 5: cue 3 every frame, the redraws the objects ask for, the spawns.
func_03_74fd:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 3
    ld [scene_cue], a
    call func_03_7516
    call func_03_74a3
    ret nz
    ld a, $3C
    ld [screen_state], a
    jp func_03_7a66
    .assert $ == $7516

; The cell groups whose bits are set, 3 down to 0, each bit cleared as its
; group is queued.
func_03_7516:
    ld b, 3
.group:
    ld de, scene_cue_bits
    ld a, [de]
    ld c, a
    ld hl, bit_mask_table
    ld a, b
    rst $10
    ld a, [hl]
    and c
    call nz, func_03_752e
    dec b
    bit 7, b
    jr z, .group
    ret
    .assert $ <= $752E

    .org $752E
; Cell group B: its bit A cleared in C, then each cell queued with the tile
; the room map holds for it.
func_03_752e:
    cpl
    and c
    ld [de], a
    push bc
    ld a, b
    ld hl, sequence0_redraw_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld b, [hl]              ; cells
    inc hl
.cell:
    ld c, [hl]
    inc hl
    push hl
    push bc
    ld h, high(room_tile_map)
    ld l, c
    ld a, [hl]
    call func_3a52          ; queue a tile change
    pop bc
    pop hl
    dec b
    jr nz, .cell
    pop bc
    ret
    .assert $ <= $754F

    .org $754F
; Per cell group: [count][cells], a cell = row x 16 + column.
sequence0_redraw_lists:
    .dw .group0, .group1, .group2, .group3
.group0:
    .db 2, $65, $75
.group1:
    .db 3, $07, $08, $18
.group2:
    .db 1, $78
.group3:
    .db 4, $66, $67, $76, $77
    .assert $ == $7565

; Step 6: 60 frames, then the first text.
func_03_7565:
    call func_2da2
    ret nz
    call func_03_7a66
    ld bc, $0C08
    call func_196b          ; Z in variant 0
    jr z, .open
    ld c, $12
.open:
    jp func_184b
    .assert $ <= $757A

; Step 7: the box closed, one more object.
    .org $757A
func_03_757a:
    call func_1832
    call func_03_7a66
    ld hl, sequence0_lone_object
    jp sequence_0_lone_object_check
    .assert $ == $7586

; Step 8: bit 4 of the cue bits, then object 0x4E/07.
func_03_7586:
    ld a, [scene_cue_bits]
    bit 4, a
    ret z
    call func_3ac6          ; a scripted record
    jr nz, .next
    ld [hl], $4E
    inc hl
    ld [hl], $07
.next:
    jp func_03_7a66
    .assert $ <= $759A

; Step 9: the second text on cue 5.
    .org $759A
func_03_759a:
    ld c, $09
    call func_196b
    jr z, .cue
    ld c, $13
.cue:
    ld a, 5
    .assert $ == $75A5

; Text 0C:C once scene_cue = A.
func_03_75a5:
    call sequence_0_cue
    ret nz
    call func_03_7a66
    ld b, $0C
    jp func_184b
    .assert $ <= $75B4

; Step 10: the box closed, cue 6.
    .org $75B4
func_03_75b4:
    call func_1832
    ld a, 6
    ld [scene_cue], a
    jp func_03_7a66
    .assert $ == $75BF

; Step 11: the third text on cue 8.
func_03_75bf:
    ld a, 8
    ld c, $14
    jr func_03_75a5
    .assert $ <= $75C6

; Step 12: the box closed, 30 frames.
    .org $75C6
func_03_75c6:
    call func_1832
    ld a, $1E
    ld [screen_state], a
    jp func_03_7a66
    .assert $ == $75D1

; Step 13: cue 9.
func_03_75d1:
    call func_2da2
    ret nz
    ld a, 9
    ld [scene_cue], a
    jp func_03_7a66
    .assert $ == $75DD

; Step 14: cue 0x0B from the objects, then 60 frames.
func_03_75dd:
    ld a, $0B
    call sequence_0_cue
    ret nz
    ld a, $3C
    ld [screen_state], a
    jp func_03_7a66
    .assert $ <= $75EC

; Step 15: the scene's objects go and sequence 1 follows from the next frame.
    .org $75EC
func_03_75ec:
    call func_2da2
    ret nz
    call func_047b
    call func_03_539c       ; clear the scene's objects
    ld a, $07
    ld [gameplay_substate], a
    xor a
    ld [cutscene_active], a
    ld [cutscene_state], a
    ld a, $30
    call func_30d3
    jp func_3144            ; fade kind 1, step 1
    .assert $ == $760A

; Z when scene_cue = A, or when no object 0x4E/07 is in a record: steps 9, 11
; and 14 wait for cues that object's scripts give or lead to (0x0B, and the
; 8 that 0x4E/06 gives once the script has set its bit), so without the
; object, which step 8 makes only with a record free, they would wait for
; ever. C kept. In the free room after the bank's last routine.
    .org $7F40
sequence_0_cue:
    ld hl, scene_cue
    cp [hl]
    ret z
    ld hl, fixed_scripted_record_2 + $100
.record:
    ld a, [hl+]             ; enabled
    and a
    jr z, .next
    ld a, [hl+]             ; id
    cp $4E
    jr nz, .next
    ld a, [hl]              ; sub_id
    cp 7
    jr nz, .next
    and a                   ; NZ: there
    ret
.next:
    ld l, scripted_object
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    xor a
    ret
    .assert $ <= $7F73

; Step 7's object sets bit 4 of the cue bits as it lands, and nothing else
; does: with no record free for it, step 8 would wait for ever, so the bit is
; set here. func_3ea7 leaves H on page 0xE0, past the records, when it finds
; none; a record's page is 0xD0-0xDF.
    .org $7F73
sequence_0_lone_object_check:
    call func_03_74b6
    bit 5, h
    ret z
    ld hl, scene_cue_bits
    set 4, [hl]
    ret
    .assert $ <= $7F7F

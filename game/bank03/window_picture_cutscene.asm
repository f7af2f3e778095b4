; The cutscene of six states that plays over the room on screen: a picture
; that slides down in the window; room 0x05:0xD4 with scripted objects; room
; 0x00:0xFE with a picture in the window that moves down; room 0x05:0xD4
; again; room 0x00:0xF2 with a picture that rises from the bottom and
; scrolls through nine map windows while two strips of tiles animate; then
; game flag 0x17 and a room change.
;
; The window line is written to WY of both register sets; every eighth line
; it jumps back by eight while the picture is copied one map row on, so the
; picture moves without a jerk. object_y_base moves with it but is never
; pulled back: the objects 0x74 take their y from it.
    .include "shared_names.inc"
    .bank 3

; The state dispatch, far-called every frame from the play state machine.
    .org $66FF
window_picture_cutscene:
    ld a, [cutscene_state]
    rst $00
    .dw func_03_670f, func_03_6732, func_03_6882, func_03_68d4
    .dw window_cutscene_state4, func_03_6a08
    .assert $ == $670F

; State 0: a clean start; the room on screen stays, its objects go.
func_03_670f:
    ld hl, screen_state
    ld b, scene_step + 1 - screen_state
    call func_044b
    call func_3519
    xor a
    ld [freeze_flags], a
    ld [screen_transition], a
    ld a, [display_regs_next + 7]
    ld [kept_room_scroll_y], a
    ld a, $80
    ld [cutscene_active], a
    ld a, 1
    ld [cutscene_state], a
    ret
    .assert $ == $6732

; State 1: the corner sprite every frame, a step every eighth.
func_03_6732:
    call func_03_6b6c
    ld a, [frame_tick]
    and 7
    ret nz
    ld a, [screen_state]
    rst $00
    .dw func_03_674b, func_03_678d, func_03_679e, func_03_67af
    .dw func_03_67c2, func_03_67d2
    .assert $ == $674B

; The picture and its strip patterns into WRAM bank 2, the split screen on,
; the first window.
func_03_674b:
    call func_03_6815
    ld a, 8
    ld [window_line], a
    ld a, 4
    ld [screen_substate], a
    ld a, $51
    call func_0602
    ld a, $54
    call func_0602
    ld a, 4
    ldh [lcd_effect_mode_next], a
    call func_03_681a
    jp func_03_67f8
    .assert $ == $676C

; A block of tile 0x0F over columns 4-8 of rows 0-2.
func_03_676c:
    ld hl, descending_block_cells
    ld d, 15
.cell:
    ld c, [hl]
    inc hl
    push hl
    ld a, $0F
    call func_3a52          ; a full ring drops the change
    pop hl
    dec d
    jr nz, .cell
    ret
    .assert $ == $677E

descending_block_cells:
    .db $04, $05, $06, $07, $08
    .db $14, $15, $16, $17, $18
    .db $24, $25, $26, $27, $28
    .assert $ == $678D

; Four passes, then text 0x4E00 and the block.
func_03_678d:
    ld hl, screen_substate
    dec [hl]
    ret nz
    ld bc, $4E00
    call func_184b
    call func_03_676c
    jp func_03_6815
    .assert $ == $679E

; The box closed, five hittable objects.
func_03_679e:
    call func_1832
    ld hl, $7DD9            ; an object_placement_list of bank 0x11
    call func_3048
    ld a, $20
    call func_0c74
    jp func_03_6815
    .assert $ == $67AF

; Down through the six more windows.
func_03_67af:
    call func_03_6b77
    ld a, [hl]
    cp $10
    jr c, .registers
    call func_03_681a
    call z, func_03_6815    ; no window left
.registers:
    jp func_03_67f8
    .assert $ <= $67C2

    .org $67C2
func_03_67c2:
    call func_03_6b77
    ld a, [hl]
    cp $30
    jr nz, .registers
    call func_3144          ; fade kind 1
    call func_03_6815
.registers:
    jr func_03_67f8
    .assert $ == $67D2

; Down until the fade is over; then the window off and state 2.
func_03_67d2:
    call func_03_6b77
    ld a, [palette_fade_kind]
    and a
    jr nz, func_03_67f8
    ld a, $C7
    ld [display_regs_next + 3], a
    ld [display_regs_next + 9], a
    ld a, 3
    ldh [lcd_effect_mode_next], a
    ld a, 2
    .assert $ == $67E9

; State A from the next frame, its screen variables and room_vars byte 0
; cleared.
func_03_67e9:
    ld [cutscene_state], a
    xor a
    ld [room_vars], a
    ld hl, screen_state
    ld b, scene_step + 1 - screen_state
    jp func_044b
    .assert $ == $67F8

; The window registers of state 1, then the strip tiles.
func_03_67f8:
    ld a, $40
    ld [display_regs_next + 11], a
    ld a, $47
    ld [display_regs_next + 10], a
    ld a, $A5
    ld [display_regs_next + 4], a
    ld a, [window_line]
    ld [display_regs_next + 9], a
    ld [display_regs_next + 3], a
    ld [window_line_copy], a
    jr window_strip_tiles
    .assert $ == $6815

; screen_state + 1.
func_03_6815:
    ld hl, screen_state
    inc [hl]
    ret
    .assert $ == $681A

; The next of the seven windows of the picture; Z once none is left.
func_03_681a:
    ld a, [window_index]
    ld hl, descending_window_sources
    rst $10
    ld a, [hl]
    cp $FF
    ret z
    ld l, a
    ld h, high(picture_stage_tiles)
    push hl
    ld de, $9C00
    ld bc, $0F02            ; 16 blocks of WRAM bank 2: eight map rows
    call func_0566
    pop hl
    ld h, high(picture_stage_attributes)
    inc e                   ; VRAM bank 1
    call func_0566
    ld a, 8
    ld [window_line], a
    ld hl, window_index
    inc [hl]
    ret
    .assert $ <= $6844

    .org $6844
descending_window_sources:          ; low bytes in the picture, rows 6 up to 0
    .db $C0, $A0, $80, $60, $40, $20, $00, $FF
    .assert $ == $684C

; The two strip tiles show rows n to n+7 of their 16-row patterns, n = the
; window line AND 7, so they scroll with it.
window_strip_tiles:
    ld a, 2
    ldh [$70], a
    ld a, [window_line]
    and 7
    add a, a
    push af
    ld hl, strip_patterns
    rst $10
    ld de, strip_staging + $20
    ld b, 16
    call func_0462
    pop af
    ld hl, strip_patterns + $20
    rst $10
    ld b, 16
    call func_0462
    xor a
    ldh [$70], a
    ld hl, strip_staging + $20
    ld de, $94E1            ; VRAM bank 1
    ld bc, $0102
    jp func_0566
    .assert $ <= $6882

; ---------------------------------------------------------------------------
; State 2: room 0x05:0xD4 until an object's script calls 15:630A.
; ---------------------------------------------------------------------------
    .org $6882
func_03_6882:
    ld a, [screen_state]
    rst $00
    .dw func_03_68bd, func_03_68cb, func_03_68cc
    .assert $ == $688C

; Room 0x05:0xD4 with the controlled character in it.
func_03_688c:
    call func_02c1
    call func_3525          ; every object record, the transition block
    call func_03_6815
    ld bc, $05D4
    call func_03_691f
    ld hl, first_character_record
    ld [hl], $03
    ld l, obj_y
    ld [hl], $58
    ld l, obj_x
    ld [hl], $70
    ld l, obj_direction
    ld [hl], 2              ; down
    xor a
    ld [player_state_request], a
    inc a
    ld [screen_shake_strength], a
    call func_128c
    ld a, $02
    jp func_03_6933
    .assert $ <= $68BD

    .org $68BD
func_03_68bd:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_688c
    ld hl, $7E14            ; an object_placement_list of bank 0x11
    jp func_3048
    .assert $ == $68CB

; The object script moves screen_state on.
func_03_68cb:
    ret
    .assert $ == $68CC

func_03_68cc:
    ld a, 3
    call func_03_67e9
    jp func_3144
    .assert $ == $68D4

; ---------------------------------------------------------------------------
; State 3: room 0x00:0xFE with a picture in the window, a text, the window
; down from line 0x40 to 0x70.
; ---------------------------------------------------------------------------
func_03_68d4:
    ld a, [screen_state]
    rst $00
    .dw func_03_68e2, func_03_6974, func_03_6987, func_03_6992, func_03_69ad
    .assert $ == $68E2

func_03_68e2:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    call func_3525
    call func_03_6815
    inc hl
    ld [hl], $1E            ; screen_substate
    ld a, $40
    ld [window_line], a
    ld [object_y_base], a
    ld a, $01
    ld [area_variant], a
    ld bc, $00FE
    call func_03_691f
    call func_03_6943
    ld e, $0C
    call func_1632          ; object graphics sets
    ld a, $52
    call func_0602
    ld hl, $7DF0
    call func_3048
    ld a, $11
    jp func_03_6933
    .assert $ <= $691F

; Room C of map group B, loaded whole.
    .org $691F
func_03_691f:
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    call func_32dc
    call func_381a
    call func_3737
    jp func_12dd
    .assert $ == $6933

; The end of a set-up: the screen back from white with display preset A.
func_03_6933:
    push af
    ld a, 1
    ld [screen_transition], a
    call func_3171          ; fade kind 2, A = 0xFF
    call func_1a5e          ; status bar set-up (A unused)
    pop af
    jp func_02ea
    .assert $ == $6943

; Two stripes of tiles over rows 0-3; a full ring drops a change.
func_03_6943:
    ld hl, stripe_tile_changes
.change:
    ld a, [hl+]
    cp $FF
    ret z
    ld c, a
    ld a, [hl+]
    push hl
    call func_3a52
    pop hl
    jr .change
    .assert $ == $6953

stripe_tile_changes:                ; [cell][tile], then 0xFF
    .db $05, $AD, $06, $AD, $08, $AE, $09, $AE
    .db $15, $AD, $16, $AD, $18, $AE, $19, $AE
    .db $25, $AD, $26, $AD, $28, $AE, $29, $AE
    .db $35, $AD, $36, $AD, $38, $AE, $39, $AE
    .db $FF
    .assert $ == $6974

; 30 frames, fade or not; then text 0x4E09.
func_03_6974:
    ld hl, screen_substate
    dec [hl]
    ret nz
    call func_03_6815
    xor a
    ldh [camera_y], a
    ldh [camera_x], a
    ld bc, $4E09
    jp func_184b
    .assert $ == $6987

func_03_6987:
    call func_1832
    ld a, $FF
    ld [room_vars], a
    jp func_03_6815
    .assert $ == $6992

func_03_6992:
    ld a, [frame_tick]
    and 7
    ret nz
    call func_03_6b77
    ld a, [hl]
    cp $70
    jr nz, .registers
    call func_3144
    ld a, $FB
    call func_0c74
    call func_03_6815
.registers:
    jr func_03_69d1
    .assert $ == $69AD

; Down until the fade is over, then state 4. room_vars byte 0 stays.
func_03_69ad:
    ld a, [frame_tick]
    and 7
    ret nz
    call func_03_6b77
    ld a, [palette_fade_kind]
    and a
    jr nz, func_03_69d1
    ld a, $C7
    ld [display_regs_next + 3], a
    ld [display_regs_next + 9], a
    ld a, 4
    ld [cutscene_state], a
    ld hl, screen_state
    ld b, scene_step + 1 - screen_state
    jp func_044b
    .assert $ == $69D1

; The window registers of states 3 and 5; the split set's WX and LYC stay as
; the preset left them.
func_03_69d1:
    ld a, $A5
    .inside $69D5           ; a translation begun here meets 69E3
    ld [display_regs_next + 4], a
    ld a, [window_line]
    ld [display_regs_next + 9], a
    ld [display_regs_next + 3], a
    ld [window_line_copy], a
    ret
    .assert $ == $69E3

; ---------------------------------------------------------------------------
; State 4: room 0x05:0xD4 again.
; ---------------------------------------------------------------------------
window_cutscene_state4:
    ld a, [screen_state]
    rst $00
    .dw func_03_69ed, func_03_69ff, func_03_6a00
    .assert $ == $69ED

func_03_69ed:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_688c
    xor a
    ld [room_vars], a
    ld hl, $7E2E
    jp func_3048
    .assert $ == $69FF

func_03_69ff:
    ret
    .assert $ == $6A00

func_03_6a00:
    ld a, 5
    call func_03_67e9
    jp func_3144
    .assert $ == $6A08

; ---------------------------------------------------------------------------
; State 5: room 0x00:0xF2 with the rising picture.
; ---------------------------------------------------------------------------
func_03_6a08:
    call func_03_6b6c
    ld a, [screen_state]
    rst $00
    .dw func_03_6a15, func_03_6a5a, func_03_6a75
    .assert $ == $6A15

func_03_6a15:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    call func_3525
    call func_03_6815
    ld a, $90
    ld [window_line], a
    ld [object_y_base], a
    ld a, $10
    ld [strip_frame_countdown], a
    ld a, $03
    ld [area_variant], a
    ld bc, $00F2
    call func_03_691f
    ld a, $FF
    ld [room_gfx_sets + 5], a   ; no tile-map updates
    ld e, $00
    call func_1632
    ld a, $53
    call func_0602
    ld a, $54
    call func_0602
    ld hl, $7DFA
    call func_3048
    ld a, $12
    jp func_03_6933
    .assert $ == $6A5A

; Up a line every fourth frame until the first window.
func_03_6a5a:
    ld a, [frame_tick]
    and 3
    jr nz, .registers
    call func_03_6b80
    ld a, [hl]
    cp 9
    jr nc, .registers
    call func_03_6b30
    call func_03_6815
.registers:
    call func_03_69d1
    jp func_03_6aca
    .assert $ == $6A75

; Up a line every eighth frame through the windows; after the last, the
; flag and the room change, the registers and tiles left as they are.
func_03_6a75:
    ld a, [frame_tick]
    and 7
    jr nz, func_03_6a5a.registers
    call func_03_6b80
    ld a, [hl]
    cp 9
    jr nc, func_03_6a5a.registers
    call func_03_6b30
    jr nz, func_03_6a5a.registers
    ld a, $17
    call func_30cd
    xor a
    ld [music_playing], a
    ld hl, rising_picture_exit
    jp func_1970
    .assert $ == $6A98

rising_picture_exit:                ; a room_change_record
    .db $80, $E2, $0F, $66, $03
    .assert $ == $6A9D

; The strip of the frame last sent in full, shifted to the window line.
strip_shifted_update:
    ld a, 2
    ldh [$70], a
    ld a, [strip_frame]
    dec a
    and 3
    ld hl, strip_frames
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [window_line]
    and 7
    add a, a
    rst $10
    ld de, strip_staging + $20
    call func_03_6b22
    xor a
    ldh [$70], a
    ld hl, strip_staging + $20
    ld de, $8CE0
    ld bc, $0102
    jp func_0566
    .assert $ == $6ACA

; One frame of the strip animation: every 16th frame the next of the four
; frames in full, the other frames its shifted strip alone.
func_03_6aca:
    ld hl, strip_frame_countdown
    dec [hl]
    jr nz, strip_shifted_update
    ld [hl], $10
    ld a, 2
    ldh [$70], a
    ld a, [strip_frame]
    ld hl, strip_frames
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    push hl
    ld de, strip_staging
    call func_03_6b22       ; tiles 0 and 2 as they are
    pop hl
    ld a, [window_line]
    and 7
    add a, a
    rst $10
    ld de, strip_staging + $20
    call func_03_6b22
    xor a
    ldh [$70], a
    ld hl, strip_staging
    ld de, $88E1            ; VRAM bank 1
    ld bc, $0102
    call func_0566
    ld hl, strip_staging + $20
    ld de, $8CE0
    call func_0566
    ld a, [strip_frame]
    inc a
    and 3
    ld [strip_frame], a
    ret
    .assert $ <= $6B1A

    .org $6B1A
strip_frames:                       ; four tiles each, in WRAM bank 2
    .dw strip_patterns + $40, strip_patterns + $80, strip_patterns + $C0, strip_patterns + $100
    .assert $ == $6B22

; 16 bytes from HL to DE, 16 skipped, 16 more.
func_03_6b22:
    ld b, 16
    call func_0462
    ld bc, 16
    add hl, bc
    ld b, 16
    jp func_0462
    .assert $ == $6B30

; The next of the nine windows of the rising picture; Z once none is left.
func_03_6b30:
    ld a, [window_index]
    ld hl, rising_window_sources
    rst $18
    ld a, [hl+]
    cp $FF
    ret z
    ld h, [hl]
    ld l, a
    push hl
    ld de, $9C00
    ld bc, $2102            ; 34 blocks of WRAM bank 2: 17 map rows
    call func_0566
    pop hl
    set 2, h                ; the attributes, 0x400 on
    inc e
    call func_0566
    ld a, $10
    ld [window_line], a
    ld hl, window_index
    inc [hl]
    ret
    .assert $ <= $6B59

    .org $6B59
rising_window_sources:              ; picture rows 1 to 9, then 0xFF
    .dw picture_stage_tiles + $20, picture_stage_tiles + $40, picture_stage_tiles + $60
    .dw picture_stage_tiles + $80, picture_stage_tiles + $A0, picture_stage_tiles + $C0
    .dw picture_stage_tiles + $E0, picture_stage_tiles + $100, picture_stage_tiles + $120
    .db $FF
    .assert $ == $6B6C

; The one-sprite corner decoration.
func_03_6b6c:
    ld hl, corner_sprite
    jp func_0d3a
    .assert $ == $6B72

corner_sprite:                      ; a sprite_layout
    .db 1, $10, $A6, $4C, $09
    .assert $ == $6B77

; The window one line down; HL = the window line.
func_03_6b77:
    ld hl, object_y_base
    inc [hl]
    ld hl, window_line
    inc [hl]
    ret
    .assert $ == $6B80

; One line up.
func_03_6b80:
    ld hl, object_y_base
    dec [hl]
    ld hl, window_line
    dec [hl]
    ret
    .assert $ == $6B89

; Sequence 1 of the five-sequence cutscene: scene screens built without a
; room, in step with the scene's objects through scene_cue: the picture
; scene scrolled up, a screen of animated tiles with objects 0x4F ending in a
; white flash, a text box over a white screen, a screen of copy group 0x0E,
; the picture scene again; then sequence 2. Its caller runs the scripted
; objects, the drawing and the tile-map update after each step.
    .include "shared_names.inc"
    .bank 3

    .org $760A
func_03_760a:
    ld de, cutscene_state
    ld a, [de]
    rst $00
    .dw func_03_7623, func_03_7647, func_03_7670, func_03_76c9
    .dw func_03_76e5, func_03_76f5, func_03_7732, func_03_7756
    .dw func_03_7765, func_03_7781
    .assert $ == $7623

; Step 0: the picture scene with its object 0x88/0, shown for 344 frames.
func_03_7623:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 1
    ld [de], a
    ld [screen_substate], a ; 344 = 0x0158
    ld a, 9
    ld [scene_cue], a
    ld a, $58
    ld [screen_state], a
    ld a, 9                 ; display preset
    ld b, 0
    call func_03_7aa9
    ld a, $1C
    call func_0c74
    jp func_3171            ; fade kind 2
    .assert $ == $7647

; Step 1: the count runs once the fade is over; every second frame the
; background moves up a pixel, and the objects with it, until SCY is 0.
func_03_7647:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, screen_state
    call func_0237
    jr z, .end
    ld a, [hl]
    rrca
    ret c
    ld hl, display_regs_next + 1
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ld a, [hl]
    ldh [camera_y], a
    ret
.end:
    xor a
    ld [display_regs_next + 1], a
    call func_03_7a66
    jp func_3144            ; fade kind 1

; Steps 2 and 3 with a record short: their jr reaches the bank's free room
; from here.
sequence_1_short:
    jp sequence_1_no_object
    .assert $ <= $7670

; Step 2: the screen of graphics group 0x2E with tile animation set 0x18
; and two objects 0x4F.
    .org $7670
func_03_7670:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_7a66
    ld a, $0A
    ld [scene_cue], a
    call func_02c1
    xor a
    ld [room_bg_origin], a
    ld [room_bg_origin + 1], a
    ld a, $2E
    call func_0602
    ld a, $97
    call func_04e7
    ld a, 1
    ld [screen_transition], a   ; bit 0 lets the caller's tile-map update animate
    ld a, $18
    ld [room_gfx_sets + 5], a
    call func_3600
    call func_3ac6
    jr nz, sequence_1_short
    ld [hl], $4F
    ld a, $4F
    ld [object_gfx_request], a
    call func_3ac6
    jr nz, sequence_1_short
    ld [hl], $4F
    inc hl
    ld [hl], 1
.upkeep:
    call func_1606          ; object graphics upkeep
    ld a, $0D
    call func_02ea
    ld a, [display_regs_next + 1]
    ldh [camera_y], a
    ld a, [display_regs_next + 2]
    ldh [camera_x], a
    jp func_3171
    .assert $ == $76C9

; Step 3: on cue 0x0B up to four more objects 0x4F/02, param 3 down to 0.
func_03_76c9:
    ld a, [scene_cue]
    cp $0B
    ret nz
    ld b, 3
.object:
    call func_3ac6
    jr nz, sequence_1_short
    ld [hl], $4F
    inc hl
    ld [hl], $02
    inc hl
    ld [hl], b
    dec b
    bit 7, b
    jr z, .object
.next:
    jp func_03_7a66
    .assert $ == $76E5

; Step 4: on cue 0x0C the flash begins.
func_03_76e5:
    ld a, [scene_cue]
    sub $0C
    ret nz
    ld [screen_state], a
    dec a
    ld [blink_parity], a    ; the first phase always applies
    jp func_03_7a66
    .assert $ == $76F5

; Step 5: the flash; then a text box over a screen white but for BG
; palette 0.
func_03_76f5:
    ld hl, screen_state
    ld b, 1
    call func_2cba          ; a blink step
    ret z
    call func_02c1
    ld a, $01
    ldh [palette_dirty_bg], a
    ld a, $FE
    ldh [palette_alt_source_bg], a
    ld a, $81               ; palette 1 with priority
    call func_03_7a6b
    ld a, $81
    ld [subscreen_kind], a
    call func_03_7a88
    ld bc, $1E05
    call func_184b
    ld a, $0D
    call func_02ea
    ld hl, display_regs_next + 1
    ld a, [hl+]
    ldh [camera_y], a
    ld a, [hl]
    ldh [camera_x], a
    ld a, $0D
    ld [scene_cue], a
    jp func_03_7a66
    .assert $ == $7732

; Step 6: the box closed, the screen of copy group 0x0E for 240 frames.
func_03_7732:
    call func_1832
    call func_02c1
    ld a, $0E
    call func_05b6
    ld a, $50
    call func_0c74
    ld a, $0D
    call func_02ea
    call func_3171
    ld a, $F0
    ld [screen_state], a
    xor a
    ld [subscreen_kind], a
    jp func_03_7a66
    .assert $ == $7756

; Step 7: 240 frames after the fade.
func_03_7756:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2da2
    ret nz
    call func_03_7a66
    jp func_3144
    .assert $ == $7765

; Step 8: the picture scene again, with object 0x88/1.
func_03_7765:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_7a66
    ld a, $FF
    ld [room_gfx_sets + 5], a
    ld a, $0E
    ld [scene_cue], a
    ld a, 7
    ld b, 1
    call func_03_7aa9
    jp func_3171
    .assert $ == $7781

; Step 9: on cue 0x0F sequence 2 follows from the next frame.
func_03_7781:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp sequence_1_closing_cue
.cue:
    call func_3554          ; the scripted records of pages D2-DF
    ld a, $08
    ld [gameplay_substate], a
    xor a
    ld [cutscene_state], a
    jp func_3144
    .assert $ <= $779C

; Object 0x4F/01 gives cues 0x0B and 0x0F, and each formation object 0x0C.
; When step 2 made no 0x4F/01, it gives 0x0B itself; when step 3 made no
; formation object, it gives 0x0C; and step 9 waits for 0x0F only while a
; 0x4F/01 is there. Otherwise nothing gives the cue and the scene stays for
; ever. In the free room after the bank's last routine.
    .org $7FA2
sequence_1_no_object:
    ld hl, scene_cue
    ld a, [hl]
    cp $0B
    jr z, .formation
    inc [hl]                ; step 2: 0x0B
    jp func_03_7670.upkeep
.formation:
    ld a, b
    cp 3
    jr nz, .on              ; one made gives the cue
    inc [hl]                ; 0x0C
.on:
    jp func_03_7a66

sequence_1_closing_cue:
    ld a, [scene_cue]
    cp $0F
    jp z, func_03_7781.cue
    ld hl, fixed_scripted_record_2 + $100
.record:
    ld a, [hl+]             ; enabled
    and a
    jr z, .next
    ld a, [hl+]             ; id
    cp $4F
    jr nz, .next
    ld a, [hl]              ; sub_id
    dec a
    ret z
.next:
    ld l, scripted_object
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    jp func_03_7781.cue
    .assert $ <= $7FD9

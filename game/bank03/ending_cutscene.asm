; The cutscene that the cutscene starter runs for E = 1 (03:5E7F), which
; never hands back to play: an opening under a long fade; four episodes of a
; scene and a picture, chosen by the variant; a screen with one object and,
; in variant 1, a scroll over a picture with a sprite overlay; a picture that
; waits for a button; the code of the game on a screen of its own; in
; variant 0 a closing picture; then the soft reset.
;
; Step 4 of the last phase (03:62BD, the code screen) belongs to the
; game-state listings.
    .include "shared_names.inc"
    .bank 3

; One frame: the phase, then one world update.
    .org $5E7F
func_03_5e7f:
    call func_03_5e85
    jp func_3460
    .assert $ == $5E85

func_03_5e85:
    ld de, scene_phase
    ld a, [de]
    rst $00
    .dw func_03_5e92, func_03_5ef4, func_03_606d, func_03_61fa
    .assert $ == $5E92

; ---------------------------------------------------------------------------
; Phase 0: the opening.
; ---------------------------------------------------------------------------
func_03_5e92:
    ld de, scene_step
    ld a, [de]
    rst $00
    .dw func_03_5e9d, func_03_5ebc, func_03_5ed8
    .assert $ == $5E9D

; The count left by the sequence that handed over, in fade-free frames.
func_03_5e9d:
    call func_03_6462
    ret nz
    call func_03_66dc
    call func_2dac          ; the next step
    call func_047b
    ld hl, screen_state
    ld [hl], low(180)
    inc hl
    ld [hl], high(180)
    ld hl, display_regs_next
    set 3, [hl]             ; background map at 9C00
    ld a, $2A
    jp func_0c74
    .assert $ == $5EBC

func_03_5ebc:
    ld hl, screen_state
    call func_0237
    ret nz
    call func_2dac
    ld hl, screen_state
    ld [hl], low(840)
    inc hl
    ld [hl], high(840)
    ld a, $04
    call func_04e7
    ld a, 6
    jp func_31a9            ; fade kind 0x0C
    .assert $ == $5ED8

; 840 frames, counted under the fade; the first episode by the variant.
func_03_5ed8:
    ld hl, screen_state
    call func_0237
    ret nz
    call func_2da7          ; scene_phase + 1, HL = scene_phase
    inc hl
    ld [hl], 0              ; scene_step
    call func_196b          ; Z in variant 0
    ld a, 4
    jr z, .episode
    ld a, 8
.episode:
    ld [screen_substate], a
    jp func_3144            ; fade kind 1
    .assert $ == $5EF4

; ---------------------------------------------------------------------------
; Phase 1: the episodes r = screen_substate, 4-7 or 8-11; k = r - 4.
; ---------------------------------------------------------------------------
func_03_5ef4:
    ld de, scene_step
    ld a, [de]
    rst $00
    .dw func_03_5f03, func_03_5fb6, func_03_5fcb, func_03_6011, func_03_602d
    .assert $ == $5F03

; The episode's scene: its room when it has one, its graphics, palettes,
; tile animation and objects.
func_03_5f03:
    xor a
    ldh [shadow_oam_fill], a
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    call func_2dac
    call func_3554          ; the scripted records of pages D2-DF
    call func_047b
    ld a, $10
    ldh [shadow_oam_fill], a
    ld a, [screen_substate]
    sub 4
    ld hl, cutscene1_episode_rooms
    rst $18
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    ld a, c
    and a
    jr z, .graphics         ; no room
    xor a
    call func_369b          ; go to the room
    ld a, [screen_substate]
    cp 4
    ld a, $0F
    jr z, .copy
    ld a, $2D
.copy:
    call func_05b6
.graphics:
    ld a, [screen_substate]
    sub 4
    add a, a
    add a, $85
    call func_0602
    ld a, $0F
    call func_04e7
    call func_161e          ; reload the object graphics
    ld bc, $1000            ; palette header, tile animation set
    call func_196b
    ld a, [screen_substate]
    jr nz, .variant1
    cp 5
    jr nz, .chosen
    ld bc, $500E
    jr .chosen
.variant1:
    cp $0B
    jr nz, .chosen
    ld bc, $AEFF            ; no tile animation
.chosen:
    ld a, b
    push bc
    call func_04e7
    pop bc
    ld a, c
    ld [room_gfx_sets + 5], a   ; 0xFF: the tile-map update does nothing
    inc a
    jr z, .shown
    dec a
    call func_3600
.shown:
    ld a, 1
    ld [screen_transition], a   ; bit 0 lets the tile animation play
    xor a
    ldh [camera_x], a
    ld hl, room_vars
    ld b, $20
    call func_044b
    ld a, $F0
    ld [screen_state], a
    ld a, [screen_substate]
    ld b, a
    call func_03_6405       ; scene placement B
    ld a, 4
    call func_02ea
    jp func_3171            ; fade kind 2
    .assert $ <= $5FA6

    .org $5FA6
cutscene1_episode_rooms:            ; [map group][room] by k; room 0: none
    .db $00, $C6,  $01, $2B,  $00, $B6,  $00, $D6
    .db $00, $00,  $01, $2B,  $00, $00,  $00, $00
    .assert $ == $5FB6

; Its objects signal the end of the scene in room_vars byte 31.
func_03_5fb6:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [room_vars + 31]
    and a
    ret z
    call func_2dac
    ld a, $FF
    ld [room_gfx_sets + 5], a
    jp func_3144
    .assert $ == $5FCB

; The episode's picture.
func_03_5fcb:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    call func_02c1
    call func_3519
    ld a, [screen_substate]
    sub 4
    add a, a
    add a, $86
    call func_0602
    ld a, $5A
    ld [screen_state], a
    ld a, [screen_substate]
    add a, $9D
    call func_04e7
    ld a, 4
    call func_02ea
    ld a, [screen_substate]
    ld hl, cutscene1_episode_scx - 4
    rst $10
    ld a, [hl]
    ld [display_regs_next + 2], a
    ld a, $10
    ldh [camera_x], a
    jp func_3171
    .assert $ <= $6009

    .org $6009
cutscene1_episode_scx:              ; by k
    .db $00, $D0, $00, $D0, $00, $D0, $00, $D0
    .assert $ == $6011

; 90 frames after the fade, then the picture's object 0xAE.
func_03_6011:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2da2
    ret nz
    call func_2dac
    call func_3ac6          ; free, step 2 cleared every record
    ret nz
    ld [hl], $AE
    inc hl
    ld a, [screen_substate]
    sub 4
    ld [hl+], a
    ld [hl], 0
    ret
    .assert $ == $602D

; The object signals in room_vars byte 30; the next episode, or phase 2
; with health and items given back.
func_03_602d:
    ld a, [palette_fade_kind]
    and a
    ret nz
    xor a
    ldh [shadow_oam_fill], a
    ld a, [room_vars + 30]
    and a
    ret z
    call func_196b
    ld b, 7
    jr z, .last
    ld b, $0B
.last:
    ld hl, screen_substate
    ld a, [hl]
    cp b
    jr nc, .end
    inc [hl]
    xor a
    ld [scene_step], a
    jr .fade
.end:
    call func_03_646a       ; HL past the block
    call func_237a          ; HL kept
    dec hl
    dec hl
    ld [hl], 2              ; scene_phase
    ld hl, player_health_max
    ld a, [hl-]
    ld [hl], a
    ld l, low(item_list)    ; the same page
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, low(equipped_item)
    ld [hl], $FF
.fade:
    jp func_3144
    .assert $ <= $606D

; ---------------------------------------------------------------------------
; Phase 2: a screen with object 0xAF; in variant 1 a scroll to the top, a
; blink, a second picture with objects 0xCF and the sprite overlay, and a
; scroll down to 0x98.
; ---------------------------------------------------------------------------
    .org $606D
func_03_606d:
    xor a
    ldh [shadow_oam_fill], a
    ld de, scene_step
    ld a, [de]
    rst $00
    .dw func_03_6087, func_03_60bd, func_03_60cd, func_03_610e
    .dw func_03_612a, func_03_6136, func_03_61a9, func_03_61b8
    .dw func_03_61e6
    .assert $ == $6087

func_03_6087:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    call func_02c1
    call func_3554
    call func_047b
    xor a
    ld [room_vars + 30], a
    ld a, $95
    call func_0602
    ld a, $A0
    call func_04e7
    ld a, 9
    call func_02ea
    call func_3171
    call func_3ac6
    ret nz
    ld [hl], $AF
    ld l, scripted_object + obj_y
    ld [hl], $E8
    ld l, scripted_object + obj_x
    ld [hl], $50
    ret
    .assert $ == $60BD

; The object's signal starts 480 frames, whether or not the fade is over.
func_03_60bd:
    ld a, [room_vars + 30]
    and a
    ret z
    ld hl, screen_state
    ld [hl], low(480)
    inc hl
    ld [hl], high(480)
    jp func_2dac
    .assert $ == $60CD

func_03_60cd:
    ld hl, screen_state
    call func_0237
    ret nz
    call func_196b          ; HL kept
    jr nz, .variant1
    call func_03_646a
    ld a, 3
    ld [scene_phase], a
    ld a, 4
    jp func_312f            ; fade kind 9
.variant1:
    ld [hl], 4
    ld a, [display_regs_next + 1]
    ldh [camera_y], a
    ld a, $01
    call func_05b6
    ld a, $0B
    call func_04e7
    ld b, 2
.object:
    call func_3ac6
    jr nz, .next
    ld [hl], $4A
    inc hl
    ld [hl], $09
    inc hl
    ld [hl], b
    dec b
    bit 7, b
    jr z, .object
.next:
    jp func_2dac
    .assert $ <= $610E

; A pixel up every four frames, the objects with it.
    .org $610E
func_03_610e:
    ld a, [display_regs_next + 1]
    and a
    jr z, .top
    call func_2da2          ; HL = screen_state
    ret nz
    ld [hl], 4
    ld hl, display_regs_next + 1
    dec [hl]
    ld a, [hl]
    ldh [camera_y], a
    ret
.top:
    ld a, $78
    ld [screen_state], a
    jp func_2dac
    .assert $ == $612A

func_03_612a:
    call func_2da2
    ret nz
    ld a, $FF
    ld [blink_parity], a    ; the blink's first phase always applies
    jp func_2dac
    .assert $ == $6136

; The blink, then the second picture; the overlay in the same call.
func_03_6136:
    ld hl, screen_state
    ld b, 1
    call func_2cba          ; a blink step
    ret z
    call func_02c1
    ld a, $9A
    call func_0602
    ld a, $9F
    call func_04e7
    call func_3554
    ld b, 3
.object:
    call func_3ac6
    jr nz, .shown
    ld [hl], $CF
    inc hl
    dec b
    ld [hl], b              ; sub_id 2, 1, 0
    jr nz, .object
.shown:
    ld a, 4
    call func_02ea
    ld a, 4
    call func_315c          ; fade kind 0x0A
    call func_2dac
    ld a, $F0
    ld [screen_state], a
    .assert $ == $616F

; The sprite overlay from the scroll position s: list 6641 in even frames
; while s < 0x60, list 668A always, list 66BF once s >= 0x60.
func_03_616f:
    xor a
    ldh [shadow_oam_fill], a
    ld a, [display_regs_next + 1]
    cp $60
    jr nc, .lower
    ld a, [frame_tick]
    rrca
    jr c, .lower
    ld a, [display_regs_next + 1]
    cpl
    inc a
    ld b, a
    ld c, 0
    ld hl, $6641            ; a scene sprite list
    call func_0d3d
.lower:
    ld a, [display_regs_next + 1]
    ld b, a
    ld a, $C7
    sub b
    ld b, a
    ld c, $38
    ld hl, $668A
    call func_0d3d
    ld a, [display_regs_next + 1]
    cp $60
    ret c
    ld hl, $66BF
    jp func_0d3d
    .assert $ == $61A9

func_03_61a9:
    call func_03_616f
    call func_03_6462
    ret nz
    ld a, 4
    ld [screen_state], a
    jp func_2dac
    .assert $ == $61B8

; A pixel down every four frames up to 0x98; at 0x60 the objects 0xCF go.
func_03_61b8:
    ld a, [display_regs_next + 1]
    cp $98
    jr nz, .move
    ld a, $F0
    ld [screen_state], a
    call func_2dac
    jr .overlay
.move:
    call func_2da2
    jr nz, .overlay
    ld [hl], 4
    ld hl, display_regs_next + 1
    inc [hl]
    ld a, [hl]
    ldh [camera_y], a
    cp $60
    jr nz, .overlay
    call func_3554
    ld a, $2C
    call func_05b6
.overlay:
    jp func_03_616f
    .assert $ == $61E6

func_03_61e6:
    call func_03_616f
    call func_2da2
    ret nz
    call func_03_646a
    ld a, 3
    ld [scene_phase], a
    ld a, 4
    jp func_312f
    .assert $ == $61FA

; ---------------------------------------------------------------------------
; Phase 3: a picture left with a button, the code screen, in variant 0 a
; closing picture; then the soft reset.
; ---------------------------------------------------------------------------
func_03_61fa:
    ld de, scene_step
    ld a, [de]
    rst $00
    .dw func_03_6217, func_03_6270, func_03_629c, func_03_62a6
    .dw func_03_62bd, func_03_6317, func_03_632e, func_03_6348 ; 4: the code screen
    .dw func_03_6368, func_03_6391, func_03_63af, func_03_63c7
    .assert $ == $6217

func_03_6217:
    call func_196b
    call nz, func_03_616f
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    call func_2dac
    call func_03_66ed
    call func_3554
    call func_047b
    call func_196b
    jr z, .variant0
    ld a, $99
    call func_0602
    ld a, $AA
    call func_04e7
    ld hl, $5887            ; an object_placement_list of bank 0x11
    call func_3048
    jr .shown
.variant0:
    ld a, $98
    call func_0602
    ld a, $A9
    call func_04e7
.shown:
    ld a, 4
    call func_02ea
    xor a
    ldh [camera_y], a
    ldh [camera_y_high], a
    ldh [camera_x], a
    ldh [camera_x_high], a
    ld [screen_state], a
    ld a, $FB
    call func_0c74
    ld a, 4
    jp func_315c
    .assert $ <= $6270

    .org $6270
func_03_6270:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    .assert $ == $6278      ; and the sound once

; In variant 1 sound 0xAA again and again at random intervals.
func_03_6278:
    call func_196b
    ret z
    ld hl, screen_substate
    ld a, [hl]
    and a
    jr z, .play
    dec [hl]
    ret
.play:
    ld a, $AA
    call func_0c74
    call func_042f
    and 3
    ld hl, cutscene1_sound_delays
    rst $10
    ld a, [hl]
    ld [screen_substate], a
    ret
    .assert $ == $6298

cutscene1_sound_delays:
    .db $A0, $C8, $10, $F0
    .assert $ == $629C

; 256 frames from the 0 step 0 left, then step 3 in the same call.
func_03_629c:
    call func_03_6278
    call func_2da2
    ret nz
    call func_2dac
    .assert $ == $62A6

; A, B or Start, unless save_profile bytes 0x12 and 0x13 add up to 2.
func_03_62a6:
    call func_03_6278
    ld hl, profile_variant_low
    ld a, [hl+]
    add a, [hl]
    cp 2
    ret z
    ld a, [joypad_pressed]
    and $0B
    ret z
    call func_2dac
    jp func_3144
    .assert $ == $62BD

; Steps 5-8 keep the corner decoration up in every call.
    .org $6317
func_03_6317:
    call func_2dde          ; the corner decoration
    call func_03_6462
    ret nz
    call func_196b
    ld a, $3C
    jr z, .count
    ld a, $B4
.count:
    ld [screen_state], a
    jp func_2dac
    .assert $ <= $632E

    .org $632E
func_03_632e:
    call func_2dde
    call func_2da2
    ret nz
    call func_196b
    jr nz, .next
    call func_3ac6
    jr nz, .next
    ld [hl], $D1
    xor a
    ld [room_vars + 30], a
.next:
    jp func_2dac
    .assert $ == $6348

; Variant 1: A; variant 0: the object's signal.
func_03_6348:
    call func_2dde
    call func_196b
    jr z, .variant0
    ld a, [joypad_pressed]
    and $01
    ret z
    jr .leave
.variant0:
    ld a, [room_vars + 30]
    and a
    ret z
.leave:
    call func_2dac
    ld a, $FA
    call func_0c74
    jp func_3144
    .assert $ == $6368

; Variant 1 resets here; variant 0 sets up the closing picture.
func_03_6368:
    call func_2dde
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_196b
    jp nz, func_0169
    call func_02c1
    call func_047b
    call func_2dac
    ld a, $82
    call func_0602
    ld a, $8F
    call func_04e7
    call func_3171
    ld a, 4
    jp func_02ea
    .assert $ == $6391

func_03_6391:
    call func_03_63a1
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, $B4
    ld [screen_state], a
    jp func_2dac
    .assert $ == $63A1

; The ten sprites of the closing picture over the first shadow OAM entries.
func_03_63a1:
    xor a
    ldh [shadow_oam_fill], a
    ld e, $15
    ld hl, $4E0C            ; a sprite_layout of bank 0x15
    ld bc, $3038
    jp func_2df5
    .assert $ == $63AF

; A counts only once the 180 frames are over.
func_03_63af:
    call func_03_63a1
    ld hl, screen_state
    ld a, [hl]
    and a
    jr z, .button
    dec [hl]
    ret
.button:
    ld a, [joypad_pressed]
    and $01
    ret z
    call func_2dac
    jp func_3144
    .assert $ == $63C7

func_03_63c7:
    call func_03_63a1
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_0169
    .assert $ == $63D2

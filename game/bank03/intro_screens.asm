; The intro sequence of game state 2, one step a frame before the objects of
; the frame run: the driver and its three screens, the palette flash they
; share with the scenes of other banks, and their sprite lists and recorded
; input. Every sprite list is drawn from the first shadow-OAM entry on.
    .include "shared_names.inc"
    .bank 3

    .org $4E8E
func_03_4e8e:
    ld a, [screen_vars]     ; the screen
    rst $00
    .assert $ == $4E92
    .dw func_03_4e98, func_03_5054, func_03_5235

; ---------------------------------------------------------------------------
; The first screen: split bands that grow, a blinking offset picture, a
; view that moves up, and a pan to the left.
; ---------------------------------------------------------------------------

func_03_4e98:
    ld a, [game_substate]
    rst $00
    .assert $ == $4E9C
    .dw func_03_4eaa, func_03_4f01, func_03_4f32, func_03_4f68, func_03_4f86
    .dw func_03_4fce, func_03_5008

func_03_4eaa:
    call func_02c1
    ld hl, text_box_open    ; CBA0-CFFF: the text box, screens and room
    ld bc, $0460
    call func_0451
    ld a, $10
    ldh [shadow_oam_fill], a
    ld a, $9B
    call func_0602
    ld a, $90
    call func_04e7
    ld hl, screen_state
    ld [hl], $7E            ; 894 frames
    inc l
    ld [hl], $03
    ld a, $22
    ld [screen_vars + 1], a ; the blink's first phase
    ld a, 1
    ld [screen_vars + 5], a
    ld a, 8
    call func_02ea
    ld a, $3F
    call func_0c74
    call func_3ac6
    jr nz, .fade
    ld [hl], $75
    inc hl
    ld [hl], 0
.fade:
    ld a, $14
    call func_315c          ; fade kind 0x0A, parameter A
    ld a, 1
    ld [palette_fade_phase], a
    jp func_03_4d33

; Sprite list HL at offset B, C, from the first shadow-OAM entry.
intro_draw:
    xor a
    ldh [shadow_oam_fill], a
    jp func_0d3d
    .assert $ <= $4F01

    .org $4F01
func_03_4f01:
    call func_03_534f
    ld hl, screen_state
    call func_0237
    ret nz
    call func_3110          ; palette fading reset
    ld a, $96
    call func_04e7
    ld a, $0C
    call func_02ea
    ld a, [display_regs_next + 7] ; the split set's SCY
    ld [screen_vars + 6], a
    ld a, [display_regs_next + 8] ; and SCX
    ld [screen_vars + 7], a
    call func_03_4f54
    ld hl, screen_state
    ld [hl], $58            ; 344 frames
    inc l
    ld [hl], $01
    jp func_03_4d33
    .assert $ == $4F32

func_03_4f32:
    ld hl, screen_state
    call func_0237
    jr nz, .blink
    call func_02c1
    ld a, $92
    call func_04e7
    ld a, $9C
    call func_0602
    ld a, $0A
    call func_02ea
    call func_03_4d33
    jr func_03_4f68.draw    ; with the new preset's SCY
.blink:
    call func_03_5367
    .assert $ == $4F54
; List 543E at (-split SCY, -split SCX).
func_03_4f54:
    ld a, [display_regs_next + 7]
    cpl
    inc a
    ld b, a
    ld a, [display_regs_next + 8]
    cpl
    inc a
    ld c, a
    ld hl, intro_sprites_b
    .inside $4F64
    jr intro_draw
    .assert $ <= $4F68

    .org $4F68
func_03_4f68:
    ld hl, display_regs_next + 1 ; main SCY
    dec [hl]
    jr nz, .draw
    ld a, $CC
    ld [screen_vars + 1], a ; 204 frames
    call func_03_4d33
    .assert $ == $4F76
; List 53A5 at (-main SCY, 0): it moves with the background.
.draw:
    ld a, [display_regs_next + 1]
    cpl
    inc a
    ld b, a
    ld c, 0
    ld hl, intro_sprites_a
    jp intro_draw
    .assert $ <= $4F86

    .org $4F86
func_03_4f86:
    ld hl, screen_vars + 1
    dec [hl]
    .assert $ == $4F8A
func_03_4f8a:
    jr nz, func_03_4f68.draw
    ld a, $93
    call func_04e7
    call func_02c1
    call func_047b
    ld a, $10
    ldh [shadow_oam_fill], a
    ld a, $9D
    call func_0602
    ld a, 5
    ld [screen_vars + 6], a ; the pan's divider
    ld hl, screen_state
    ld [hl], $90            ; 400 frames
    inc l
    ld [hl], $01
    ld a, $B4
    ld [screen_vars + 1], a ; 180 frames of moving figures
    call func_3110          ; palette fading reset
    ld a, $0B
    call func_02ea
    call func_03_4ff8
    ld b, 2
.figure:
    call func_3ac6
    jr nz, .done
    ld [hl], $75
    inc hl
    ld [hl], b
    dec b
    jr nz, .figure
.done:
    jp func_03_4d33
    .assert $ == $4FCE

func_03_4fce:
    ld hl, screen_state
    call func_0237
    jr nz, .pan
    call func_3144          ; fade kind 1 to white
    call func_03_4d33
    jr func_03_4ff8
.pan:
    ld hl, screen_vars + 1
    ld a, [hl]
    and a
    jr z, func_03_4ff8
    dec [hl]
    ld a, [display_regs_next + 2] ; main SCX
    and a
    jr z, func_03_4ff8
    ld hl, screen_vars + 6
    dec [hl]
    jr nz, func_03_4ff8
    ld [hl], 5
    ld hl, display_regs_next + 2
    dec [hl]
    .assert $ == $4FF8
; List 5493 at (0, -main SCX).
func_03_4ff8:
    ld a, [display_regs_next + 2]
    cpl
    inc a
    ld c, a
    ld b, 0
    ld hl, intro_sprites_c
    jp intro_draw
    .assert $ <= $5008

    .org $5008
func_03_5008:
    ld a, [palette_fade_kind]
    and a
    jr nz, func_03_4ff8
    call func_3554          ; scripted records D240-DF40 cleared
    jr func_03_504b
    .assert $ == $5013

; ---------------------------------------------------------------------------
; The third screen's scroll, one frame: Z at its end.
; ---------------------------------------------------------------------------

func_03_5013:
    ld hl, screen_vars + 1
    dec [hl]
    ret nz
    ld a, [screen_vars + 5]
    ld [hl], a              ; a line every third frame
    ld hl, display_regs_next + 1
    dec [hl]
    ld a, [hl]
    cp $88
    ret z
    cp $10
    jr nz, .late
    ld a, $0D
    call func_05b6
    ld b, 4
.figure:
    call func_3ac6
    jr nz, .nz
    ld [hl], $D2
    inc hl
    ld a, b
    dec a
    ld [hl], a
    dec b
    jr nz, .figure
    jr .nz
.late:
    cp $B0
    jr nz, .nz
    ld a, $2A
    call func_05b6
.nz:
    or 1
    ret
    .assert $ == $504B

; The next intro screen, from its step 0.
func_03_504b:
    ld hl, screen_vars
    inc [hl]
    xor a
    ld [game_substate], a
    ret
    .assert $ == $5054

; ---------------------------------------------------------------------------
; The second screen: the character walks up under recorded input, the view
; follows, the figures react, then a wave, a flash and the fade-out. The
; objects post their cues in screen_vars + 4. No translation enters the
; screen routine itself; the steps it jumps to are translated.
; ---------------------------------------------------------------------------

func_03_5054:
    ld a, [game_substate]
    rst $00
    .assert $ == $5058
    .dw func_03_5070, func_03_50e5, func_03_50ed, func_03_50fe, func_03_510a, func_03_5130
    .dw func_03_5140, func_03_5152, func_03_516e, func_03_5186, func_03_5193, func_03_51a6

func_03_5070:
    call func_02c1
    call func_047b
    ld a, $10
    ldh [shadow_oam_fill], a
    ld a, $9E
    call func_0602
    ld a, $91
    call func_04e7
    ld a, 9
    call func_02ea
    ld a, [display_regs_next + 1]
    ldh [camera_y], a
    ld a, $18
    ld [room_gfx_sets + 5], a
    call func_3600          ; tile animation set 0x18
    ld a, 1
    ld [screen_transition], a
    ld a, 8
    call func_2a20          ; the controlled character: id 8
    ld hl, first_character_record
    ld [hl], 1
    ld a, [display_regs_next + 1]
    add a, $60
    ld l, obj_y
    ld [hl], a
    ld l, obj_x
    ld [hl], $50
    ld hl, intro_input
    ld a, 3                 ; its bank
    call func_2964          ; input playback
    ld b, 3
    ld c, $30
.figure:
    call func_3ac6
    jr nz, .done
    ld [hl], $4A
    inc hl
    ld a, b
    dec a
    ld [hl], a              ; sub-ids 2, 1, 0
    ld l, scripted_object + obj_y
    ld [hl], $19
    inc l
    inc l
    ld [hl], c              ; x 0x30, 0x50, 0x70
    ld a, c
    add a, $20
    ld c, a
    dec b
    jr nz, .figure
.done:
    ld a, 1
    ld [cutscene_active], a
    call func_3171          ; fade kind 2 from white
    xor a
    ld [screen_vars + 4], a
    jp func_03_4d33
    .assert $ == $50E5

func_03_50e5:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_03_4d33
    .assert $ == $50ED

func_03_50ed:
    ld a, [input_playback_mode]
    rlca
    jp nc, func_03_5336
    xor a
    ld [input_playback_mode], a
    call func_03_5336
    jp func_03_4d33
    .assert $ == $50FE

func_03_50fe:
    ld a, [screen_vars + 4]
    cp 3
    ret nz
    call func_3144          ; fade kind 1 to white
    jp func_03_4d33
    .assert $ == $510A

func_03_510a:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 1
    ld [display_regs_next + 5], a  ; LYC
    inc a
    ld [display_regs_next + 11], a ; the split set's LYC
    ld a, 0
    ldh [lcd_effect_mode_next], a  ; per-line SCX
    ld a, $20
    call func_1372
    call func_3171          ; fade kind 2 from white
    call func_03_4d33
    .assert $ == $5127
; The wave: raster_table from the wave table, one entry further each frame.
func_03_5127:
    ld hl, frame_tick
    inc [hl]
    ld a, 2
    jp func_1393
    .assert $ == $5130

func_03_5130:
    call func_03_5127
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, $78
    ld [screen_vars + 1], a
    jp func_03_4d33
    .assert $ == $5140

func_03_5140:
    call func_03_5127
    ld hl, screen_vars + 1
    dec [hl]
    ret nz
    ld [screen_vars + 1], a ; the bank the wave restored: 0, the flash's start
    dec a
    ld [screen_vars + 5], a
    call func_03_4d33
    .assert $ == $5152
func_03_5152:
    call func_03_5127
    ld hl, screen_vars + 1
    ld b, 0
    call func_03_51b4
    ret z
    call func_3110          ; the normal palettes back
    ld a, 6
    ld [screen_vars + 4], a
    ld a, $91
    call func_0c74
    jp func_03_4d33
    .assert $ == $516E

func_03_516e:
    call func_03_5127
    ld a, [screen_vars + 4]
    cp 7
    ret nz
    call func_353c
    ld b, 8
    call func_2c8f          ; B = byte 8 of scene_duration_table
    ld a, b
    ld [screen_vars + 1], a
    jp func_03_4d33
    .assert $ == $5186

func_03_5186:
    call func_03_5127
    ld hl, screen_vars + 1
    dec [hl]
    ret nz
    ld [hl], $3C
    jp func_03_4d33
    .assert $ == $5193

func_03_5193:
    call func_03_5127
    ld hl, screen_vars + 1
    dec [hl]
    ret nz
    ld a, $B4
    call func_0c74
    call func_3144          ; fade kind 1 to white
    jp func_03_4d33
    .assert $ == $51A6

func_03_51a6:
    call func_03_5127
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_3554          ; scripted records D240-DF40 cleared
    jp func_03_504b
    .assert $ == $51B4

; ---------------------------------------------------------------------------
; The palette flash: the counter at HL, pattern B. Z while it runs, NZ once
; every threshold lies below the counter. An odd number of thresholds below
; it shows the normal palettes, an even number the white set.
; ---------------------------------------------------------------------------

func_03_51b4:
    inc [hl]
    ld c, [hl]
    ld hl, flash_pattern_table
    ld a, b
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld b, 0
.walk:
    ld a, [hl+]
    bit 7, a
    ret nz                  ; past the last threshold
    cp c
    jr nc, .found
    inc b
    jr .walk
.found:
    ld a, b
    and 1
    ld hl, screen_vars + 5
    cp [hl]
    ret z
    ld [hl], a
    and a
    jr z, func_03_51e0
    call func_3110          ; the normal palettes back
    xor a
    ret
    .assert $ <= $51E0

; All palettes white through the alternate buffer from the next frame on.
; A = 0, Z, SVBK = 0.
    .org $51E0
func_03_51e0:
    ld a, 2
    ldh [$70], a
    ld hl, palette_alternate
    ld b, $80
    ld a, $FF
    call func_044c
    ldh [palette_alt_source_obj], a
    ldh [palette_alt_source_bg], a
    .inside $51F3
    ldh [palette_dirty_obj], a
    ldh [palette_dirty_bg], a
    xor a
    ldh [$70], a
    ret
    .assert $ <= $51FC

    .org $51FC
flash_pattern_table:
    .dw .pattern0, .pattern1, .pattern2, .pattern3, .pattern4
    .org $5207
.pattern1:
    .db $02, $04, $06, $08, $0C, $0E, $10, $FF
.pattern0:
    .db $02, $04, $06, $0C, $0E, $FF
.pattern2:
    .db $02, $04, $06, $08, $0A, $0C, $0E, $FF
.pattern3:
    .db $01, $05, $06, $0A, $0B, $0F, $11, $15, $16, $1A, $1C, $20, $22, $26, $28, $FF
.pattern4:
    .db $01, $02, $04, $06, $08, $0A, $0C, $FF
    .assert $ == $5235

; ---------------------------------------------------------------------------
; The third screen: a long scroll up, a band that unfolds, four flashes and
; the title entry.
; ---------------------------------------------------------------------------

func_03_5235:
    ld a, [game_substate]
    rst $00
    .assert $ == $5239
    .dw func_03_5241, func_03_5293, func_03_52f1, func_03_5322

func_03_5241:
    call func_02c1
    ld a, $FF
    ld [room_gfx_sets + 5], a ; no tile-map update
    ld a, $9F
    call func_0602
    ld a, $94
    call func_04e7
    call func_1606          ; object graphics upkeep
    ld a, $0A
    call func_02ea
    ld b, 8
    call func_3ac6
    jr nz, .figure
    ld [hl], $4A
    inc hl
    ld [hl], b              ; sub-id 8
    ld l, scripted_object + obj_y_fraction
    ld a, $60
    ld [hl+], a
    ld [hl+], a             ; y
    inc l
    ld [hl], $3D            ; x
.figure:
    call func_3ac6
    jr nz, .done
    ld [hl], $D3
    inc hl
    ld a, b
    dec a
    ld [hl], a              ; sub-ids 7 down to 0
    dec b
    jr nz, .figure
.done:
    ld a, 3
    ld [screen_vars + 5], a
    ld [screen_vars + 1], a
    call func_3171          ; fade kind 2 from white
    xor a
    ldh [camera_y], a
    ld a, $40
    call func_0c74
    jp func_03_4d33
    .assert $ <= $5293

    .org $5293
func_03_5293:
    call func_03_5013
    ret nz
    call func_03_4d33
    xor a
    ld [screen_substate], a
    ld a, $10
    ld [screen_vars + 1], a ; the sound's countdown
    ld a, 1
    ld [display_regs_next + 5], a
    ldh [lcd_effect_mode_next], a ; per-line SCY
    inc a
    ld [display_regs_next + 11], a
    ld hl, raster_table     ; lines 0x00-0x8F show the view as it is
    ld a, [display_regs_next + 1]
    ld b, $90
    call func_044c
    ld a, 1
    jr func_03_52c1
    .assert $ <= $52C1

; The band of 2s lines around line 0x38 (s = A) showing background lines
; 0x58-0x87, every c-th line, c x s = 0x18; nothing when s does not divide
; 0x18. Line L of the upper half shows 0x58 + c x k, of the lower half
; 0x87 - c x k (k counted from the band's edges), so each half's entries
; step by c - 1.
    .org $52C1
func_03_52c1:
    ld d, a
    ld e, 0
    ld b, 0
.divide:
    inc e
    ld a, b
    add a, d
    ld b, a
    cp $18
    jr c, .divide
    ret nz
    dec e
    ld a, $38
    sub d
    ld l, a
    ld h, high(raster_table)
    ld a, $20
    add a, d
    ld b, d
.upper:
    ld [hl+], a
    add a, e
    dec b
    jr nz, .upper
    ld a, $37
    add a, d
    ld l, a
    ld a, $50
    sub d
    ld b, d
.lower:
    ld [hl-], a
    sub e
    dec b
    jr nz, .lower
    ret
    .assert $ <= $52F1

    .org $52F1
func_03_52f1:
    ld hl, screen_vars + 1
    ld a, [hl]
    and a
    jr z, .parity
    dec [hl]
    jr nz, .parity
    ld a, $AB
    call func_0c74
.parity:
    ld a, [screen_vars + 2]
    rrca
    ret c                   ; the band grows on every second frame
    ld hl, screen_substate
    ld a, [hl]
    cp 8
    jr nc, .end
    inc [hl]
    inc a
    ld hl, band_size_table  ; n = 1-8: the ninth byte is 5336's first
    rst $10
    ld a, [hl]
    jr func_03_52c1
.end:
    xor a
    ld [screen_vars + 1], a
    dec a
    ld [screen_vars + 5], a
    jp func_03_4d33
    .assert $ <= $5322

    .org $5322
func_03_5322:
    ld hl, screen_vars + 1
    ld b, 1
    call func_03_51b4
    ret z
    jp func_03_4d03         ; the title, in this very frame
    .assert $ <= $532E

    .org $532E
band_size_table:
    .db $01, $02, $03, $04, $06, $08, $0C, $18

; The view follows the character up: SCY = its y - 0x40 while that is below
; 0x70.
func_03_5336:
    ld a, [first_character_record + obj_y]
    sub $40
    cp $70
    ret nc
    ld [display_regs_next + 1], a
    ldh [camera_y], a
    ret
    .assert $ <= $534F

; The first screen's bands: LYC up to 0x17, the split WY down to 0x78.
    .org $534F
func_03_534f:
    ld hl, display_regs_next + 5
    inc [hl]
    inc [hl]
    ld a, [hl]
    cp $18
    jr c, .wy
    ld [hl], $17
.wy:
    ld l, low(display_regs_next + 9)
    dec [hl]
    dec [hl]
    ld a, [hl]
    cp $78
    jr nc, .done
    ld [hl], $78
.done:
    ret
    .assert $ == $5367

; The split set blinks between its base and an offset of (5, 6).
func_03_5367:
    call func_03_5380
    ld bc, $0000
    jr z, .set
    ld bc, $0506
.set:
    ld hl, screen_vars + 6
    ld a, [hl+]
    add a, b
    ld [display_regs_next + 7], a
    ld a, [hl]
    add a, c
    ld [display_regs_next + 8], a
    ret
    .assert $ == $5380

; The screens' sprite lists (38, 21 and 5 sprites): data of the screens'
; pictures, not given here.
    .org $53A5
intro_sprites_a:
    .org $543E
intro_sprites_b:
    .org $5493
intro_sprites_c:

; The character's walk on the second screen: frames (low, high; bit 7 of
; high = the end) and the joypad byte (0x40 = Up).
    .org $54A8
intro_input:
    .db $2D, $00, $00
    .db $10, $00, $40
    .db $30, $00, $00
    .db $20, $00, $40
    .db $18, $00, $00
    .db $20, $00, $40
    .db $30, $00, $00
    .db $22, $00, $40
    .db $70, $00, $00
    .db $05, $00, $40
    .db $20, $00, $00
    .db $05, $00, $40
    .db $24, $00, $00
    .db $05, $00, $40
    .db $24, $00, $00
    .db $05, $00, $40
    .db $24, $00, $00
    .db $0C, $00, $40
    .db $FF, $FF            ; the end
    .assert $ == $54E0

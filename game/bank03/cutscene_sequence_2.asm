; Sequence 2 of the five-sequence cutscene: a shaking backdrop with a window
; layer and objects 0x77 and 0x86, three full-screen pictures, the backdrop
; again, three more pictures over rooms of map group 0 while the palettes
; glow toward four colour sets in turn, the picture scene with one text box,
; then play starts again from respawn preset 0.
    .include "shared_names.inc"
    .bank 3

    .org $779C
func_03_779c:
    ld de, cutscene_state
    ld a, [de]
    rst $00
    .dw func_03_77b3, func_03_7801, func_03_782a, func_03_7849
    .dw func_03_787f, func_03_78a7, func_03_78d0, func_03_78e2
    .dw func_03_78f0
    .assert $ == $77B3

; Step 0: the backdrop, two objects 0x77 and the window where the preset
; puts it.
func_03_77b3:
    ld a, [palette_fade_kind]
    and a
    ret nz
    inc a
    ld [de], a
    ld b, 1
.object:
    call func_3ac6          ; a scripted record
    jr nz, .screen
    ld [hl], $77
    inc hl
    ld [hl], b
    dec b
    bit 7, b
    jr z, .object
.screen:
    call func_02c1
    ld a, $24
    call func_0602
    ld a, $98
    call func_04e7
    ld a, $0E
    call func_02ea
    ld hl, display_regs_next + 1
    ld a, [hl+]
    ldh [camera_y], a
    ld a, [hl+]
    ldh [camera_x], a
    ld a, [hl+]
    ld [screen_vars + 1], a ; window y
    ld a, [hl]
    ld [screen_vars + 2], a ; window x
    ld a, $3C
    ld [screen_state], a
    xor a
    ld [picture_cue], a
    call func_03_79db
    ld a, $21
    call func_0c74
    jp func_3171            ; fade kind 2
    .assert $ == $7801

; Step 1: shaking; once the fade is over and 60 frames have passed, five
; objects 0x86.
func_03_7801:
    ld a, [palette_fade_kind]
    and a
    jr nz, .update
    call func_2da2
    jr nz, .update
    ld b, 4
.object:
    call func_3ac6
    jr nz, .counts
    ld [hl], $86
    inc hl
    ld [hl], b
    dec b
    bit 7, b
    jr z, .object
.counts:
    ld hl, screen_state
    ld [hl], $B4
    inc hl
    ld [hl], 0
    call func_03_7a66
.update:
    jp func_03_7981
    .assert $ == $782A

; Step 2: 180 frames of drift, then picture 0.
func_03_782a:
    call func_2da2
    jr z, .picture
    call func_03_7909
    jp func_03_7981
.picture:
    call func_03_7a01
    xor a
    ld [screen_substate], a
    call func_03_7917
    ld hl, picture_cue
    inc [hl]
    set 7, [hl]             ; the objects 0x77 hide
    jp func_03_7a66
    .assert $ <= $7849

; Step 3: pictures 0, 1, 2 for 90 frames each, then the backdrop again.
    .org $7849
func_03_7849:
    call func_03_7981
    call func_2da2
    ret nz
    inc hl
    inc [hl]                ; screen_substate: the picture shown
    ld a, [hl]
    cp 3
    jr z, .backdrop
    ld hl, picture_cue
    inc [hl]
    jp func_03_7917
.backdrop:
    call func_02c1
    ld a, $24
    call func_0602
    ld a, $98
    call func_04e7
    call func_03_7a17
    ld hl, screen_state
    ld [hl], $78
    inc hl
    ld [hl], 0
    ld hl, picture_cue
    inc [hl]
    res 7, [hl]
    jp func_03_7a66
    .assert $ == $787F

; Step 4: 120 frames of drift, then picture 3 and the palette cycle.
func_03_787f:
    call func_2da2
    jr z, .picture
    call func_03_7909
    jp func_03_7981
.picture:
    call func_02c1
    ld a, 3
    ld [screen_substate], a
    call func_03_7917
    ld a, $FF
    ld [picture_cue], a     ; the objects 0x86 go
    call func_03_7a66
    ld hl, screen_vars + 5
    ld [hl], 2
    ld l, low(screen_vars + 3)
    jp func_03_7a3b
    .assert $ == $78A7

; Step 5: pictures 3, 4, 5 under the palette cycle, then the picture scene.
func_03_78a7:
    call func_03_7981
    call func_03_7a2e
    call func_2da2
    ret nz
    inc hl
    inc [hl]
    ld a, [hl]
    cp 6
    jr z, .scene
    jp func_03_7917
.scene:
    ld a, $3C
    ld [screen_state], a
    call func_161e          ; reload the object graphics
    ld a, 7
    ld b, 1
    call func_03_7aa9
    call func_3110          ; palettes normal again
    jp func_03_7a66
    .assert $ == $78D0

; Step 6: 60 frames, then text 0x1E04.
func_03_78d0:
    call func_2da2
    ret nz
    ld a, 1
    ld [cutscene_active], a
    ld bc, $1E04
    call func_184b
    jp func_03_7a66
    .assert $ == $78E2

; Step 7: the box closed, a fade toward black.
func_03_78e2:
    call func_1832
    call func_03_7a66
    ld a, $5A
    ld [screen_state], a
    jp func_3198            ; fade kind 3
    .assert $ == $78F0

; Step 8: the fade and 90 frames, then the start of play from respawn
; preset 0.
func_03_78f0:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2da2
    ret nz
    xor a
    ld [gameplay_state], a
    ld [gameplay_substate], a
    ld c, a
    ld e, $01
    ld hl, $5D0D            ; func_01_5d0d
    jp func_008a
    .assert $ == $7909

; The window moves down a pixel every seventh call.
func_03_7909:
    ld hl, screen_substate
    inc [hl]
    ld a, [hl]
    cp 7
    ret nz
    ld [hl], 0
    inc hl
    inc hl
    inc [hl]                ; screen_vars byte 1: window y
    ret
    .assert $ == $7917

; Picture A for 90 frames: 3-5 over a room of map group 0 with the colour
; set of their palette cycle.
func_03_7917:
    ld [screen_vars + 6], a
    ld a, $5A
    ld [screen_state], a
    call func_02c1
    ld a, [screen_vars + 6]
    cp 3
    jr c, .graphics
    sub 3
    ld hl, sequence2_picture_rooms
    rst $18
    ld a, [hl+]             ; area variant
    ld c, [hl]
    ld b, 0
    call func_369b          ; go to the room
    ld a, [screen_vars + 6]
    cp 5
    ld a, $31
    jr nz, .copy
    ld a, $0F
.copy:
    call func_05b6
.graphics:
    ld a, [screen_vars + 6]
    add a, $25
    call func_0602
    ld a, [screen_vars + 6]
    ld hl, sequence2_picture_palettes
    rst $10
    ld a, [hl]
    call func_04e7
    ld a, $0F
    call func_04e7
    ld a, 4
    call func_02ea
    ld a, [screen_vars + 6]
    sub 3
    ret c
    ld hl, sequence2_picture_cycle_start
    rst $10
    ld a, [hl]
    ld [screen_vars + 4], a
    ret
    .assert $ <= $7972

    .org $7972
sequence2_picture_palettes:
    .db $5F, $5F, $5F, $11, $13, $12
sequence2_picture_cycle_start:      ; pictures 3-5
    .db $02, $03, $01
sequence2_picture_rooms:            ; pictures 3-5: [area variant][room]
    .db $01, $B8, $02, $C6, $02, $C8
    .assert $ == $7981

; The display of a shaking frame: scroll and window from the camera and
; screen_vars, the rumble every sixteenth frame, the shake phase counted,
; then SCY and WY moved by random offsets of the phase's row.
func_03_7981:
    call func_03_79bb
    ld a, [frame_tick]
    and $0F
    ld a, $B8
    call z, func_0c74
    ld a, [screen_vars]     ; the shake phase
    cp 2
    jr z, .shake            ; the last phase does not count down
    ld hl, screen_substate
    dec [hl]
    jr nz, .shake
    inc a
    inc hl
    ld [hl], a
    call func_03_79db       ; A kept
.shake:
    add a, a
    add a, a
    add a, a
    ld hl, sequence2_shake_rows
    rst $10
    ld b, 0
    call func_03_79af       ; SCY
    ld b, 1
    .assert $ == $79AF      ; then WY

; B = 0: the next SCY, 1: the next WY, moved by an entry of the row at HL.
func_03_79af:
    ld de, display_regs_next + 1
    ld a, b
    and a
    jr z, .move
    ld e, low(display_regs_next + 3)
.move:
    jp func_03_79cd
    .assert $ == $79BB

; The next scroll from the camera, the next window from screen_vars.
func_03_79bb:
    ld hl, display_regs_next + 1
    ldh a, [camera_y]
    ld [hl+], a
    ldh a, [camera_x]
    ld [hl+], a
    ld a, [screen_vars + 1]
    ld [hl+], a
    ld a, [screen_vars + 2]
    ld [hl], a
    ret
    .assert $ == $79CD

; screen_substate = the length of shake phase A; A kept.
    .org $79DB
func_03_79db:
    push af
    ld hl, sequence2_phase_durations
    rst $10
    ld a, [hl]
    ld [screen_substate], a
    pop af
    ret
    .assert $ <= $79E7

    .org $79E7
; Phase 2 reads the first byte of the rows, which it never counts.
sequence2_phase_durations:
    .db $1E, $14
sequence2_shake_rows:
    .db $00, $00, $00, $00, $00, $01, $00, $00
    .db $00, $00, $01, $00, $00, $00, $FF, $00
    .db $FF, $01, $00, $01, $00, $00, $FF, $00
    .assert $ == $7A01

; display_regs_saved = display_regs_next while the pictures replace it.
func_03_7a01:
    ld hl, display_regs_next
    ld de, saved_display_regs
    ld b, 12
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    call func_047b
    ld a, $10
    ldh [shadow_oam_fill], a
    ret
    .assert $ == $7A17

; The saved set back, its LCDC at once.
func_03_7a17:
    ld hl, saved_display_regs
    ld de, display_regs_next
    ld b, 12
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ld a, [display_regs_next]
    ld [display_regs_current], a
    ldh [$40], a
    ret
    .assert $ == $7A2E

; One frame of the palette cycle: a cross-fade step every second frame.
func_03_7a2e:
    ld hl, screen_vars + 5
    dec [hl]
    ret nz
    ld [hl], 2
    ld l, low(screen_vars + 3)  ; the level
    dec [hl]
    jp nz, func_35ec        ; one cross-fade step
    .assert $ == $7A3B      ; at level 0 the cycle starts over

; The next colour set, mixed from the palettes as they are now loaded; the
; sequence steps the cross-fade itself, so the fade thread gets no fade.
func_03_7a3b:
    ld [hl], $1F
    inc hl
    ld a, [hl]
    inc a
    and 3
    ld [hl], a
    ld hl, sequence2_cycle_sets
    rst $18
    ld a, [hl+]
    ld b, [hl]
    ld c, a
    ld hl, palette_target + 2 * 8
    call func_13b4
    xor a
    ld [palette_fade_kind], a
    ld hl, screen_vars + 3
    jp func_35ec
    .assert $ <= $7A5E

    .org $7A5E
sequence2_cycle_sets:               ; 0x30 colours each, in bank 16
    .dw $49B0, $4A10, $49E0, $4A40
    .assert $ == $7A66

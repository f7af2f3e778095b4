; The top-level game-state machine, one step a frame on the main thread:
; the first screen after boot, the intro screens (state 2, run by the frame
; routine 00:2C61), the title with its countdown and Start, and the restart
; of the loop when the title times out. Each step also keeps the link cable
; going or listening, and lets Start skip to the title once the first screen
; has been seen.
    .include "shared_names.inc"
    .bank 3

    .org $4CC9
func_03_4cc9:
    ldh a, [link_active]
    and a
    jr z, .idle
    call func_0c69          ; a partner is there: the link step
    ld a, 9
    ld [screen_substate], a ; no countdown runs out while linked
    jr .skip
.idle:
    call func_0c61
    ld a, 3
    ldh [link_mode], a
    xor a
    ldh [link_step_index], a
    ld a, [joypad_pressed]
    bit 3, a                ; Start
    jr z, .state
.skip:
    ldh a, [soft_reset_enable]
    add a, a                ; bits 0-6
    jr z, .state
    ld a, [game_state]
    cp 3
    jr nz, func_03_4d03
.state:
    ld a, [game_state]
    rst $00
    .assert $ == $4CF9
    .dw func_03_4d38, func_03_4d3c, func_2c61, func_03_4d88, func_03_4d1b

; The title entry, also jumped to at the end of the last intro screen: the
; title's first frame runs at once.
func_03_4d03:
    call func_3116          ; palette fading reset, nothing uploaded
    call func_03_539c
    ld hl, game_substate
    xor a
    ld [hl-], a
    ldh [camera_y], a
    ld [screen_vars + 1], a
    dec a
    ld [room_gfx_sets + 5], a ; no tile-map update
    ld [hl], 3              ; game_state
    jr func_03_4cc9.state
    .assert $ == $4D1B

; State 4: the loop starts again with the first screen next frame.
func_03_4d1b:
    xor a
    .inside $4D1D
    ld [game_state], a
    ld [game_substate], a
    ret
    .assert $ == $4D23

; The end of a title that timed out.
func_03_4d23:
    call func_085d          ; from now on Start skips to the title
    call func_3554          ; scripted records D240-DF40 cleared
    ld hl, game_state
    inc [hl]
    inc l
    ld [hl], 0
    jp func_3116            ; palette fading reset
    .assert $ == $4D33

; The next sub-state. HL = game_substate.
func_03_4d33:
    ld hl, game_substate
    inc [hl]
    ret
    .assert $ == $4D38

; State 0: on to state 1 in the same frame.
func_03_4d38:
    ld hl, game_state
    inc [hl]
    .assert $ == $4D3C
; State 1, the first screen.
func_03_4d3c:
    ld a, [game_substate]
    rst $00
    .assert $ == $4D40
    .dw func_03_4d46, func_03_4d68, func_03_4d75

; Set-up: graphics group 1, faded in from white, 208 frames.
func_03_4d46:
    call func_0c8e
    call func_048b
    ld a, 1
    call func_0602
    ld a, 1
    call func_04e7
    ld hl, screen_state
    ld [hl], $D0
    inc l
    ld [hl], $00
    call func_03_4d33
    call func_3171          ; fade kind 2 from white
    xor a
    jp func_02ea
    .assert $ == $4D68

func_03_4d68:
    ld hl, screen_state
    call func_0237
    ret nz
    call func_03_4d33
    jp func_3144            ; fade kind 1 to white
    .assert $ == $4D75

func_03_4d75:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, game_state
    ld [hl], 2
    inc l
    ld [hl], a
    ld [screen_vars], a     ; the first intro screen
    jp func_085d
    .assert $ <= $4D88

; State 3, the title, every frame: its sub-state, then the picture, with
; the blinking row shown while bit 5 of the countdown is clear.
    .org $4D88
func_03_4d88:
    call func_042f
    call func_03_4da3
    call func_047b
    ld hl, title_sprite_list
    call func_0d3a
    ld a, [screen_state]
    bit 5, a
    ret nz
    ld hl, title_blink_sprite_list
    jp func_0d3a
    .assert $ == $4DA3

func_03_4da3:
    ld a, [game_substate]
    rst $00
    .assert $ == $4DA7
    .dw func_03_4daf, func_03_4ddd, func_03_4e04, func_03_4e0c

; Set-up: the menu and text threads stopped, graphics group 2, 2,400 frames.
; No fade: the picture comes up as it is loaded.
func_03_4daf:
    call func_0c8e
    ld a, $E8
    call func_0877
    call func_1826
    call func_02c1
    ld a, 2
    call func_0602
    ld a, 3
    call func_04e7
    ld hl, screen_state
    ld [hl], $60
    inc l
    ld [hl], $09
    call func_03_4d33
    ld a, 1
    call func_0c74
    ld a, 4
    jp func_02ea
    .assert $ <= $4DDD

; Start, or the end of the countdown: the sound fades out with the picture.
    .org $4DDD
func_03_4ddd:
    ld a, [joypad_pressed]
    bit 3, a
    jr z, .count
    ld a, $56
    call func_0c74
    call func_0c5a          ; the link cable stopped
    ld a, 3
    jr .out
.count:
    ld hl, screen_state
    call func_0237
    ret nz
    ld a, 2
.out:
    ld [game_substate], a
    ld a, $FA               ; the sound driver's fade-out
    call func_0c74
    jp func_3144            ; fade kind 1 to white
    .assert $ == $4E04

func_03_4e04:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_03_4d23
    .assert $ == $4E0C

; Start was pressed: the menu thread takes over and this thread ends.
func_03_4e0c:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, $E8
    ld bc, $19DD            ; the menu thread
    call func_087f
    jp func_08be
    .assert $ == $4E1C

; The title picture (18 sprites) and its blinking row (10 sprites), in the
; sprite_layout format: data of the title screen that is not given here.
title_sprite_list:
    .org $4E65
title_blink_sprite_list:

; Play sub-state 0x15: the play area ripples with a wave mirrored from frame
; to frame whose amplitude the controlled character's code in bank 0x05
; raises and lowers, and in the middle of it the room is loaded afresh with
; the screen off. The character's code also moves the scene on, by adding 1
; to screen_state.
    .include "shared_names.inc"
    .bank 1

    .org $4B8B
; A frame of the sub-state: the scene, the status bar, the reduced world.
func_01_4b8b:
    call func_01_4b94
    call func_1a62
    jp func_3420            ; the reduced world update

func_01_4b94:
    jp .state               ; the state looked at in the free room first
.dispatch:
    rst $00
    .dw func_01_4bab        ; 0 set-up
    .dw func_01_4bc1        ; 1 the wave and the reload
    .dw func_01_4c8c        ; 2 the wave after the reload
    .assert $ == $4B9E

    .org $4BA6
func_01_4ba6:
    ld hl, screen_state
    inc [hl]
    ret
    .assert $ == $4BAB

func_01_4bab:
    call func_12ba          ; room graphics refresh
    ld a, 1
    ld [cutscene_state], a
    xor a
    ld [screen_state], a
    ld [screen_substate], a
    ld [screen_vars], a
    ld [screen_vars + 1], a
    ret
    .assert $ == $4BC1

func_01_4bc1:
    jp .state               ; the state looked at in the free room first
.dispatch:
    rst $00
    .dw func_01_4bcb        ; 0 start the wave
    .dw func_01_4bfb        ; 1 the wave, until the character's code moves on
    .dw func_01_4c0f        ; 2 the reload

; A flat wave to start with; the first raster fill comes next frame.
func_01_4bcb:
    ld a, 4                 ; the line step
    ld [screen_vars + 6], a
    xor a
    ld [screen_vars + 7], a ; the amplitude
    call func_01_4be3
    ld a, $10
    ld [display_regs_next + 11], a
    ld a, 2
    ldh [lcd_effect_mode_next], a
    jp func_01_4ba6
    .assert $ == $4BE3

; The wave at amplitude A with its even entries negated: with an even line
; step the picture flips to its mirror image every frame.
func_01_4be3:
    call func_1372
    ld a, 2
    ldh [$70], a            ; SVBK
    ld hl, wave_table
    ld b, $80
.entry:
    ld a, [hl]
    cpl
    inc a
    ld [hl+], a
    inc hl
    dec b
    jr nz, .entry
    xor a
    ldh [$70], a
    ret
    .assert $ == $4BFB

; The wave again when the amplitude changed, and the raster fill.
func_01_4bfb:
    ld hl, screen_vars + 7
    ld a, [hl+]
    cp [hl]
    call nz, func_01_4be3
    ld a, [screen_vars + 7]
    ld [screen_vars + 8], a
    ld a, [screen_vars + 6]
    .assert $ == $4C0C
    jp func_1393

; The reload, in one frame with the LCD off: every object record but the
; controlled character's, the transition block, the character state, and
; the room of the pending room change loaded whole.
func_01_4c0f:
    call func_02c1          ; LCD off
    call func_047b
    xor a
    ldh [$70], a            ; SVBK
    ld hl, object_records + $40
    ld bc, $0FC0
    call func_0451
    call func_3528
    .assert $ == $4C24
    call func_01_493c
    call func_1826
    call func_32be          ; the room change and the place
    call func_381a
    call func_3737
    .assert $ == $4C33
    call func_2cfd
    call func_12dd
    call func_30d9
    .assert $ == $4C3C
    call func_01_5a58       ; the re-entry set-up
    ld a, [map_group]
    cp 3
    jr nz, .status
    xor a
    ld [last_map_position], a
    ld a, [room_index]
    cp $AB
    ld a, $F7
    jr z, .room
    ld a, $04
.room:
    ld [last_map_position + 1], a
.status:
    call func_1a5e          ; the status bar
    ld e, $00
    ld hl, $3B0A            ; func_3b0a: the scripted records once
    call func_008a
    ld a, 2
    call func_02ea          ; display preset 2
    ld a, $10
    ld [display_regs_next + 11], a
    ld a, $F0
    ld [display_regs_next + 7], a
    ld a, 2
    ldh [lcd_effect_mode_next], a
    ld hl, cutscene_state
    inc [hl]
    xor a
    ld [screen_state], a
    ld [player_state_request], a
    ld a, 8                 ; the kind that drives this scene
    ld [warp_transition], a
    ld a, $81
    ld [freeze_flags], a
    ret
    .assert $ == $4C8C

func_01_4c8c:
    jp .state               ; the state looked at in the free room first
.dispatch:
    rst $00
    .dw func_01_4bfb        ; 0 the wave
    .dw func_01_4c94        ; 1 the end

func_01_4c94:
    ld a, 3
    .inside $4C97
    ldh [lcd_effect_mode_next], a
    ld a, $C7               ; a split line below the screen
    ld [display_regs_next + 11], a
    xor a
    ld [gameplay_substate], a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld a, 1
    ld [screen_transition], a
    ld a, $F1
    jp func_0c74
    .assert $ == $4CB1

; The scene's states, in the free room at the bank's end: the tables have
; words for cutscene_state 0-2, screen_state 0-2 in state 1 and 0-1 in
; state 2 alone, counted without bit 7 as the RST 00 reads them, and the
; character's code in bank 0x05 moves screen_state. A state past its table
; runs nothing.
    .org $7EF0
func_01_4b94.state:
    ld a, [cutscene_state]
    and $7F
    cp 3
    ret nc
    jp func_01_4b94.dispatch
    .assert $ == $7EFB
    .org $7EFB
func_01_4bc1.state:
    ld a, [screen_state]
    and $7F
    cp 3
    ret nc
    jp func_01_4bc1.dispatch
    .assert $ == $7F06
    .org $7F06
func_01_4c8c.state:
    ld a, [screen_state]
    and $7F
    cp 2
    ret nc
    jp func_01_4c8c.dispatch
    .assert $ == $7F11

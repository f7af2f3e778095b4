; The save and continue screen: three choices (continue, save and continue,
; save and restart) as subscreen kind 3, or after a defeat on a thread of
; its own, told apart by screen_substate.
    .include "shared_names.inc"
    .bank 2

    .org $72AC
; Z when the screen runs as the subscreen, NZ after a defeat.
func_02_72ac:
    ld a, [save_menu_after_defeat]
    and a
    ret
    .assert $ == $72B1

; One frame: the state, then the sprites.
func_02_72b1:
    xor a
    ldh [$70], a
    call func_02_72bb
    .inside $72B9
    jp func_02_7386
    .assert $ == $72BA

    .org $72BB
func_02_72bb:
    ld a, [screen_state]
    rst $00
    .assert $ == $72BF
save_menu_states:
    .dw func_02_72c5
    .dw func_02_7322
    .dw func_02_7368
    .assert $ == $72C5

; State 0: the screen built with the LCD off. After a defeat the music
; stops, the play loop's thread is cleared and the defeat is counted.
func_02_72c5:
    call func_02c1
    call func_1826
    ld a, $A0
    call func_0602
    ld a, $A6
    call func_0602
    ld a, $A8
    call func_0602
    call func_02_72ac
    jr nz, .after_defeat
    call func_0c89          ; A = 0: sound option 0
    ld a, $05
    jr .palettes
.after_defeat:
    call func_0c8e
    ld a, $E8
    call func_0877
    ld hl, player_defeat_count
    ld bc, $0001
    call func_0181
    inc hl
    ld a, [hl]
    cp $0A
    jr c, .counted
    ld [hl], $09
    dec hl
    ld [hl], $99
.counted:
    ld a, $A9
    call func_0602
    ld a, $09
    call func_0c74
    ld a, $06
.palettes:
    call func_04e7
    ld a, $08
    call func_05b6
    call func_3168
    ld hl, screen_state
    inc [hl]
    ld a, $05
    jp func_02ea
    .assert $ <= $7322

; State 1: once the fade has ended, Up and Down move without wrapping, B
; leaves the subscreen (never after a defeat), A or START confirms, saving
; first for choices 1 and 2.
    .org $7322
func_02_7322:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [joypad_pressed]
    ld b, $FF
    bit 6, a
    jr nz, .move
    ld b, $01
    bit 7, a
    jr nz, .move
    bit 1, a
    jr nz, .back
    and $09
    ret z
    ld a, [save_menu_choice]
    and a
    call nz, func_09b4
    ld hl, screen_state
    inc [hl]
    ld a, $1E
    ld [save_menu_timer], a
    ld a, $56
    jp func_0c74
.back:
    call func_02_72ac
    ret nz
    jp func_02_4f7b
.move:
    ld a, [save_menu_choice]
    add a, b
    cp $03
    ret nc
    ld [save_menu_choice], a
    ld a, $84
    jp func_0c74
    .assert $ <= $7368

; State 2: the cursor blinks for 30 frames, then the choice takes effect:
; choice 2 restarts the game, else the subscreen closes or, after a defeat,
; the play loop takes over from this thread.
    .org $7368
func_02_7368:
    ld hl, save_menu_timer
    dec [hl]
    ret nz
    ld a, [save_menu_choice]
    cp $02
    jp z, func_0169
    call func_02_72ac
    jp z, func_02_4f7b
    ld a, $E8
    ld bc, $3248
    call func_087f
    jp func_08be
    .assert $ <= $7386

; The status-bar sprites, and the cursor while bit 2 of the timer is clear.
    .org $7386
func_02_7386:
    call func_02_4c97
    ld hl, save_menu_timer
    bit 2, [hl]
    ret nz
    dec hl
    ld a, [hl]              ; save_menu_choice
    ld b, a
    add a, a
    add a, b
    add a, a
    add a, a
    add a, a
    ld b, a
    ld c, $00
    ld hl, save_menu_cursor_sprite
    jp func_0d3d
    .assert $ <= $73A0

    .org $73A0
save_menu_cursor_sprite:
    .db 1, $48, $29, $28, $04
    .assert $ == $73A5

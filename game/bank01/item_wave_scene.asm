; Play sub-state 0x14: a wave over the play area that flickers on alternate
; frames, in one of two branches chosen at its start by item 0x36: without
; it the wave grows, the character walks down and the scene ends in a warp
; to group 0, room 0x33; with it the wave grows twice as fast, a scripted
; object 0xDE brings the fades, and the wave dies away into normal play.
    .include "shared_names.inc"
    .bank 1

    .org $613A
func_01_613a:
    call func_01_6140
    jp func_3382            ; a game-play frame

func_01_6140:
    ld a, [cutscene_state]
    rst $00
    .dw func_01_614a        ; 0 set-up
    .dw func_01_617f        ; 1 without item 0x36
    .dw func_01_61f8        ; 2 with it

func_01_614a:
    call func_12ba          ; room graphics refresh
    ld a, $36
    call func_1717          ; carry when owned
    ld a, 1
    jr nc, .branch
    inc a
.branch:
    ld [cutscene_state], a
    xor a
    ld [screen_state], a
    ld [screen_transition], a ; the transition the refresh started is dropped
    ld a, $28
    ld [screen_substate], a
    ret
    .assert $ == $6167

    .org $616F
func_01_616f:
    ld hl, screen_state
    inc [hl]
    ret
    .assert $ == $6174

    .org $617F
func_01_617f:
    ld a, [screen_state]
    rst $00
    .dw func_01_618b        ; 0 the wave starts
    .dw func_01_61a8        ; 1 it grows
    .dw func_01_61b7        ; 2 the character walks down
    .dw func_01_61bc        ; 3 the warp

func_01_618b:
    call func_01_616f
    ld a, $10
    ld [display_regs_next + 11], a
    ld a, 2
    ldh [lcd_effect_mode_next], a
    xor a
    ld [screen_vars + 2], a
    .assert $ == $619B
    call func_01_627a
    ld a, $10
    ld [player_state_request], a
    ld a, $B9
    jp func_0c74
    .assert $ == $61A8

; The amplitude one up a frame; at the wrap to 0 the table of 255 stays.
func_01_61a8:
    ld a, 2
    .assert $ == $61AA
    call func_1393          ; raster fill, step 2
    ld hl, screen_vars + 2
    inc [hl]
    ld a, [hl]
    .assert $ == $61B2
    jp nz, func_01_627a
    jr func_01_616f
    .assert $ == $61B7

; Only the raster fill: others move the scene on.
func_01_61b7:
    ld a, 2
    .inside $61B8
    jp func_1393
    .assert $ == $61BC

; Once the fade toward white is over: the warp to row 1 of the character's
; column in group 0, room 0x33.
func_01_61bc:
    ld a, 2
    .assert $ == $61BE
    call func_1393
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [first_character_record + obj_x]
    swap a
    and $0F
    or $10
    ld [warp_dest_position], a
    ld a, $80
    ld [warp_dest_group], a
    ld a, $33
    ld [warp_dest_room], a
    ld a, $0C
    ld [warp_transition], a
    xor a
    ld [player_state_request_args], a
    ld a, 3
    ld [gameplay_substate], a
    ld a, 3
    ldh [lcd_effect_mode_next], a
    ld a, $24
    call func_30cd          ; game flag 0x24
    ld a, $F1
    jp func_0c74
    .assert $ == $61F8

func_01_61f8:
    ld a, [screen_state]
    rst $00
    .dw func_01_6204        ; 0 the wave starts, the character faces up
    .dw func_01_6220        ; 1 it grows, then object 0xDE
    .dw func_01_61b7        ; 2 object 0xDE moves the scene on
    .dw func_01_624c        ; 3 the wave dies away

func_01_6204:
    call func_01_618b
    ld a, $AB
    call func_04e7          ; palette header 0xAB
    call func_2af0
    ld a, $0B
    ld [player_state_request], a
    ld a, $20
    ld [player_state_request_args + 1], a
    xor a
    ld hl, first_character_record + obj_direction
    ld [hl+], a
    ld [hl], a              ; angle
    ret
    .assert $ == $6220

func_01_6220:
    ld a, 2
    .assert $ == $6222
    call func_1393
    ld hl, screen_vars + 2
    inc [hl]
    inc [hl]
    ld a, [hl]
    .assert $ == $622B
    jp nz, func_01_627a
    call func_01_616f
    call func_3ac6          ; a free scripted record
    jp nz, func_01_616f     ; none: no object to wait for, so on to step 3
    ld [hl], $DE
    ret
    .assert $ == $623A      ; two bytes of the stretch nothing reaches

    .org $624C
; The amplitude one down a frame from 255; at 0 the scene ends in play.
func_01_624c:
    ld a, 2
    .assert $ == $624E
    call func_1393
    ld hl, screen_vars + 2
    dec [hl]
    ld a, [hl]
    .assert $ == $6256
    jp nz, func_01_627a
    call func_1606
    ld a, 1
    ld [player_state_request], a
    ld hl, $7E40            ; the placement list of the two 0xB3 objects
    call func_3048
    ld a, 1
    ld [gameplay_substate], a
    ld a, 3
    ldh [lcd_effect_mode_next], a
    ld a, 1
    ld [screen_transition], a
    .inside $6276
    ld a, $F1
    jp func_0c74
    .assert $ == $627A

; The wave at amplitude A with every even entry 0: the wave shows only on
; frames with an odd frame_tick.
func_01_627a:
    call func_1372
    ld a, 2
    ldh [$70], a            ; SVBK
    ld hl, wave_table
    ld b, $80               ; also the bytes after the table
    xor a
.entry:
    ld [hl+], a
    inc hl
    dec b
    jr nz, .entry
    xor a
    ldh [$70], a
    ret
    .assert $ == $6290

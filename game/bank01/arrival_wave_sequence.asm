; Play state 3, played once a saved game: the room is loaded, the screen
; comes back from white under a strong wave, the wave dies away, the
; controlled character is enabled half-way, and play begins.
    .include "shared_names.inc"
    .bank 1

    .org $7D14
func_01_7d14:
    call func_01_7d1a
    jp func_3382

func_01_7d1a:
    ld a, [gameplay_substate]
    rst $00
    .dw func_01_7d24        ; 0 the load
    .dw func_01_7d6b        ; 1 the fade-in
    .dw func_01_7d88        ; 2 the wave dies away

func_01_7d24:
    ld hl, gameplay_substate
    inc [hl]
    call func_02c1          ; LCD off
    call func_047b
    .assert $ == $7D2E
    call func_01_493c
    call func_32dc
    call func_381a
    call func_3737
    .assert $ == $7D3A
    call func_12dd
    call func_2cfd
    ld a, 1
    ld [screen_transition], a
    .assert $ == $7D45
    call func_01_5d46       ; room bounds
    call func_1108
    call func_1a5e          ; the status bar; A is not used
    ld a, 2
    call func_315c          ; fade kind 0x0A, parameter 2
    ld a, 2
    call func_02ea          ; display preset 2, LCD on
    ld a, $10
    ld [display_regs_next + 11], a
    ld a, 2
    ldh [lcd_effect_mode_next], a
    ld a, $95
    call func_0c74
    ld a, $FF
    .assert $ == $7D68
    jp func_1372            ; the wave at full strength
    .assert $ == $7D6B

func_01_7d6b:
    ld a, 1
    .assert $ == $7D6D
    call func_1393          ; raster fill, step 1
    ld a, [palette_fade_kind]
    and a
    ret nz
    .inside $7D77
    ld hl, gameplay_substate
    inc [hl]
    ld a, $81               ; the character ignores the buttons
    ld [freeze_flags], a
    ld a, $FF
    ld [screen_substate], a
    xor a
    ld [screen_state], a
    ret
    .assert $ == $7D88

func_01_7d88:
    ld a, [screen_state]
    rst $00
    .dw func_01_7d92        ; 0 the first half
    .dw func_01_7dba        ; 1 the second half
    .dw func_01_7dd8        ; 2 the end

; Two down a frame until below 0x80; then the character joins in.
func_01_7d92:
    ld a, 1
    .assert $ == $7D94
    call func_1393
    ld hl, screen_substate
    dec [hl]
    dec [hl]
    ld a, [hl]
    .assert $ == $7D9D
    call func_1372          ; ; the amplitude kept in hram_temp + 9
    ldh a, [hram_temp + 9]
    cp $80
    ret nc
    ld a, 1
    ld [screen_state], a
    ld a, 3
    ld [first_character_record + obj_enabled], a
    ld a, $0A               ; the arrival state
    ld [player_state_request], a
    ld a, $0B               ; of kind 0x0B
    ld [warp_transition], a
    ret
    .assert $ == $7DBA

; Two down a frame, never below 0.
func_01_7dba:
    ld a, 1
    .assert $ == $7DBC
    call func_1393
    ld hl, screen_substate
    dec [hl]
    jr z, .zero
    dec [hl]
.zero:
    ld a, [hl]
    .assert $ == $7DC7
    call func_1372
    ldh a, [hram_temp + 9]
    and a
    ret nz
    ld a, 2
    ld [screen_state], a
    ld a, 3
    ldh [lcd_effect_mode_next], a
    ret
    .assert $ == $7DD8

func_01_7dd8:
    ld a, 2
    ld [gameplay_state], a
    xor a
    ld [gameplay_substate], a
    ld [freeze_flags], a
    ld a, $21
    call func_30cd          ; played
    jp func_3017            ; the room's objects
    .assert $ == $7DEC

; Random numbers, the joypad and the display: the once-per-frame joypad read,
; the d-pad auto-repeat of the menus, turning the LCD off at a safe line,
; the display register presets, and clearing the shadow OAM, VRAM and the
; background maps.
    .include "shared_names.inc"
    .bank 0

; Joypad read, once per frame before any thread runs. Leaves C = 0,
; HL = joypad_pressed and A = 0x30 (neither row selected); B lost.
    .org $026D
func_026d:
    ld c, $00               ; P1 through [C]
    ld a, $20               ; d-pad row
    ldh [c], a
    ldh a, [c]              ; the lines settle over a few reads
    ldh a, [c]
    ldh a, [c]
    swap a
    and $F0                 ; d-pad in bits 7-4, active low
    ld b, a
    ld a, $10               ; button row
    ldh [c], a
    ld hl, joypad_held
    ld a, [hl-]
    ld [hl], a              ; joypad_previous = the old held buttons
    ldh a, [c]
    ldh a, [c]
    and $0F
    or b
    cpl                     ; 1 = pressed
    ld b, a
    ld a, [hl+]             ; previous
    cpl
    and b                   ; down now and not at the last read
    ld [hl], b              ; joypad_held
    inc hl
    ld [hl], a              ; joypad_pressed
    ld a, $30
    ldh [c], a
    ret
    .assert $ <= $0294, "the joypad read runs into the auto-repeat"

; D-pad auto-repeat for menus: A = joypad_pressed, or joypad_held on every
; fourth call once the same direction has been held for 40 calls.
; HL and BC kept.
    .org $0294
func_0294:
    push hl
    push bc
    ld hl, joypad_held
    ld a, [hl]
    and $F0
    ld b, a                 ; directions held now
    ld l, low(dpad_repeat)  ; the directions of the last call
    and [hl]
    ld [hl], b
    inc hl                  ; repeat counter
    jr nz, .held
    ld [hl], $00            ; a new direction starts the count again
    jr .pressed
.held:
    ld a, [hl]
    inc a
    ld [hl], a
    cp $28
    jr c, .pressed
    and $1F                 ; repeating: bit 7 keeps the count at 0x28 or more
    or $80
    ld [hl], a
    and $03
    ld l, low(joypad_held)
    jr z, .out
.pressed:
    ld l, low(joypad_pressed)
.out:
    ld a, [hl]
    pop bc
    pop hl
    ret

; LCD off. Switching it off outside VBlank can harm a DMG screen, so wait
; for line 145 with the VBlank interrupt held off; the requests that piled
; up meanwhile are dropped. BC kept.
    .org $02C1
func_02c1:
    ldh a, [$40]
    add a, a
    ret nc                  ; already off
    ldh a, [$FF]
    push af
    res 0, a
    ldh [$FF], a
.wait:
    ldh a, [$44]
    cp $91
    jr c, .wait
    ld a, $03
    ldh [lcd_effect_mode_next], a ; LCD off
    xor a
    ld [display_regs_current], a ; the LCDC copies of this frame and the next
    ld [display_regs_next + 6], a
    ld [display_regs_next], a
    ldh [$40], a
    ldh [$0F], a
    pop af
    ldh [$FF], a
    ret
    .assert $ <= $02EA, "the LCD switch runs into the presets"

; Display preset A: its twelve bytes become display_regs_next, and its LCDC
; takes effect at once.
    .org $02EA
func_02ea:
    ld c, 12
    call func_019d          ; HL = A x 12
    ld de, display_preset_table
    add hl, de
    ld de, display_regs_next
    ld b, 12
    call func_0462          ; copy B bytes from HL to DE
    ld a, [display_regs_next]
    ld [display_regs_current], a ; LCDC
    ldh [$40], a
    ret
    .assert $ <= $0306, "the preset copy runs into its table"

; LCDC, SCY, SCX, WY, WX, LYC of the main set, then of the split-screen set.
; 0xC7 puts the window off screen and the LY compare past the last line.
    .org $0306
display_preset_table:
    .db $C3, $00, $00, $C7, $C7, $C7,  $C3, $00, $00, $C7, $C7, $C7 ; 00
    .db $C7, $00, $00, $C7, $C7, $C7,  $00, $00, $00, $C7, $C7, $C7 ; 01
    .db $EF, $F0, $00, $8F, $8F, $0F,  $E7, $00, $00, $C7, $C7, $C7 ; 02
    .db $EF, $F0, $00, $10, $C7, $0F,  $F7, $F0, $00, $10, $C7, $75 ; 03
    .db $C7, $00, $00, $C7, $C7, $C7,  $00, $00, $00, $C7, $C7, $C7 ; 04
    .db $CF, $00, $00, $C7, $C7, $C7,  $00, $00, $00, $C7, $C7, $C7 ; 05
    .db $A7, $00, $B0, $C7, $C7, $1F,  $8F, $00, $00, $C7, $C7, $C7 ; 06
    .db $C7, $00, $00, $C7, $C7, $C7,  $00, $00, $00, $C7, $C7, $C7 ; 07
    .db $A7, $00, $00, $90, $07, $00,  $A7, $40, $00, $90, $07, $C7 ; 08
    .db $C7, $70, $00, $C7, $C7, $C7,  $C7, $00, $00, $C7, $C7, $C7 ; 09
    .db $CF, $70, $00, $C7, $C7, $C7,  $CF, $00, $00, $C7, $C7, $C7 ; 0A
    .db $CF, $00, $20, $C7, $C7, $C7,  $CF, $00, $00, $C7, $C7, $C7 ; 0B
    .db $A7, $00, $00, $78, $07, $27,  $AF, $F0, $00, $78, $07, $C7 ; 0C
    .db $C7, $10, $30, $C7, $C7, $C7,  $C7, $00, $00, $C7, $C7, $C7 ; 0D
    .db $E7, $01, $00, $4C, $4C, $C7,  $C7, $00, $00, $C7, $C7, $C7 ; 0E
    .db $AF, $F0, $00, $10, $07, $17,  $F7, $F0, $00, $10, $C7, $57 ; 0F
    .db $B7, $F0, $00, $10, $07, $1F,  $F7, $F0, $00, $10, $C7, $47 ; 10
    .db $EF, $F0, $00, $8F, $8F, $0F,  $E7, $00, $00, $40, $57, $C7 ; 11
    .db $EF, $F0, $00, $8F, $8F, $0F,  $E7, $00, $00, $90, $47, $C7 ; 12
    .db $E7, $00, $28, $C7, $C7, $C7,  $E7, $00, $28, $C7, $C7, $C7 ; 13
    .db $EF, $F0, $00, $8F, $8F, $00,  $E7, $00, $00, $C7, $C7, $C7 ; 14
    .db $E7, $00, $00, $C7, $C7, $C7,  $E7, $00, $00, $C7, $C7, $C7 ; 15
    .db $FF, $30, $00, $60, $07, $18,  $FF, $30, $00, $60, $07, $C7 ; 16
    .assert $ == $041A, "23 presets of 12 bytes"

; Random step keeping HL and BC.
func_041a:
    push hl
    push bc
    ldh a, [rng_state]
    ld l, a
    ldh a, [rng_state + 1]
    ld h, a
    ld b, h
    ld c, l
    add hl, hl
    add hl, bc              ; 3 x the state
    ld a, h
    ldh [rng_state + 1], a
    add a, c                ; the new high byte plus the old low byte
    ldh [rng_state], a
    pop bc
    pop hl
    ret
    .assert $ == $042F, "the kept-register step is a copy of the plain one"

; Random step: A = the new low byte. HL = 3 x the old state, BC = the old
; state.
func_042f:
    ldh a, [rng_state]
    ld l, a
    ldh a, [rng_state + 1]
    ld h, a
    ld b, h
    ld c, l
    add hl, hl
    add hl, bc
    ld a, h
    ldh [rng_state + 1], a
    add a, c
    ldh [rng_state], a
    ret
    .assert $ == $0440, "the random step ends where the weighted choice starts"

; Weighted choice over the weights at HL, which add up to 256: B = the
; index chosen, HL = its weight, carry set.
func_0440:
    ld b, $00
    call func_041a
.next:
    sub [hl]
    ret c
    inc hl
    inc b
    jr .next
    .assert $ <= $044B, "the weighted choice runs into the memory routines"

; Shadow OAM empty: every sprite's y off screen, the fill back to 0.
    .org $047B
func_047b:
    xor a
    ldh [shadow_oam_fill], a
    ld hl, shadow_oam + 39 * 4 ; the last entry first
.hide:
    ld [hl], $E0
    ld a, l
    sub $04
    ld l, a
    jr nc, .hide
    ret
    .assert $ <= $048B, "the shadow OAM clear runs into the VRAM clear"

; LCD off, shadow OAM empty, and all of VRAM cleared in both banks.
    .org $048B
func_048b:
    call func_02c1
    call func_047b
    ld a, $01
    ldh [$4F], a            ; VBK
    ld hl, $8000
    ld bc, $2000
    call func_0451          ; clear BC bytes at HL; A = 0
    ldh [$4F], a
    ld hl, $8000
    ld bc, $2000
    jp func_0451
    .assert $ == $04A9, "the VRAM clear ends where the map clears start"

; LCD off, both background maps cleared.
func_04a9:
    call func_04c9
    ld hl, $9800
    jr clear_bg_map

; LCD off, the background map at 9C00 cleared.
    .org $04C9
func_04c9:
    call func_02c1
    ld hl, $9C00
; Tile 0 everywhere, and attribute 0x80 so the map stays in front of sprites.
clear_bg_map:
    push hl
    ld a, $01
    ldh [$4F], a
    ld bc, $0400
    ld a, $80
    call func_0452          ; fill BC bytes at HL with A; A = 0
    ldh [$4F], a
    pop hl
    ld bc, $0400
    jp func_0451
    .assert $ == $04E5, "the map clear ends where the palette loader starts"

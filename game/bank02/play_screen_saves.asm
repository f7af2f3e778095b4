; The screen services that put the play screen aside and bring it back:
; the status bar suspended and resumed, the play screen saved before a
; subscreen or scene and restored with the room's graphics rebuilt, and the
; 16 palettes saved and restored.
    .include "shared_names.inc"
    .bank 2

; Service 2: the bar's rows blanked on the screen; its four sprites hidden
; only while nothing else has been appended to the shadow OAM.
    .org $4EED
func_02_4eed:
    ld a, $04
    ldh [$70], a
    ld a, $FF
    ld [status_bar_suspended], a
    ld hl, status_bar_attributes
    ld b, $40
    ld a, $80
    call func_044c
    ld hl, status_bar_tiles
    ld b, $40
    call func_044b
    xor a
    ld [hud_refresh_flags], a
    ld a, $03
    call func_05b6
    ldh a, [shadow_oam_fill]
    cp $10
    ret nz
    ld hl, shadow_oam
    ld b, $10
    ld a, $E0
    jp func_044c
    .assert $ <= $4F25

; Service 3: the next upkeep redraws the whole bar.
    .org $4F25
func_02_4f25:
    xor a
    ld [status_bar_suspended], a
    dec a
    ld [hud_refresh_flags], a
    ret
    .assert $ == $4F2E

; Service 7: palette_target (WRAM 2) to saved_palettes (WRAM 4), a byte at
; a time across the shared window; all palettes dirty; bank 4 left.
    .org $4F3D
func_02_4f3d:
    ld hl, palette_target
    ld de, saved_palettes
    ld b, $80
.byte:
    ld a, $02
    ldh [$70], a
    ld a, [hl+]
    ld c, a
    ld a, $04
    ldh [$70], a
    ld a, c
    ld [de], a
    inc de
    dec b
    jr nz, .byte
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    ret
    .assert $ == $4F5C

; Service 8: the other way; bank 2 left.
func_02_4f5c:
    ld hl, saved_palettes
    ld de, palette_target
    ld b, $80
.byte:
    ld a, $04
    ldh [$70], a
    ld a, [hl+]
    ld c, a
    ld a, $02
    ldh [$70], a
    ld a, c
    ld [de], a
    inc de
    dec b
    jr nz, .byte
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    ret
    .assert $ == $4F7B

; Service 4: the display registers are taken before the LCD-off clears
; two of them; the LCD stays off, VRAM bank 1 selected.
    .org $5038
func_02_5038:
    push de
    ld hl, saved_camera
    ldh a, [camera_y]
    ld [hl+], a
    ldh a, [camera_x]
    ld [hl], a
    ld hl, display_regs_next
    ld de, saved_display_regs
    ld b, $0C
    call func_0462
    call func_02c1
    call func_02_4f3d
    ld a, $04
    ldh [$70], a
    ld hl, shadow_oam
    ld de, saved_shadow_oam
    ld b, $A0
    call func_0462
    ld a, $01
    ldh [$4F], a
    ld hl, $8600            ; tiles 0x60-0x77 of VRAM bank 1
    ld de, saved_vram_tiles
    ld bc, $0180
    call func_0472
    ld hl, screen_state
    ld b, $10
    call func_044b
    ld a, $FF
    ld [object_draw_skip], a
    pop de
    jp func_047b
    .assert $ == $5083

; Service 5: everything back, the room's graphics rebuilt, the fade back
; started; the LCD on with the saved LCDC unless the special room of bank
; 0x0F sets its own screen up.
    .org $5092
func_02_5092:
    push de
    ld hl, saved_camera
    ld a, [hl+]
    ldh [camera_y], a
    ld a, [hl]
    ldh [camera_x], a
    call func_02c1
    ld a, $04
    ldh [$70], a
    ld hl, saved_vram_tiles
    ld de, $8601            ; VRAM bank 1
    ld bc, $1704            ; 24 blocks from WRAM bank 4
    call func_0566
    ld hl, saved_shadow_oam
    ld de, shadow_oam
    ld b, $A0
    call func_0462
    call func_02_4f5c
    ld hl, saved_display_regs
    ld de, display_regs_next
    ld b, $0C
    call func_0462
    call func_02_5127
    call func_161e
    call func_381a
    call func_3737
    call func_12ba
    call func_3204
    ld a, [restore_palette_header]
    and a
    call nz, func_04e7
    pop de
    ld a, [map_group]
    cp $07
    jr nz, .lcd_on
    ld a, [room_index]
    inc a
    jp z, func_332f
.lcd_on:
    ld a, [display_regs_next]
    ld [display_regs_current], a
    ldh [$40], a
    ret
    .assert $ <= $50FC

; Stand-ins for the starters of palette fade kind 2.
    .include "shared_names.inc"
    .bank 0

; Fade kind 2 at step 3 (0x3168) or 1 (0x3171): level 0x20, all four masks
; 0xFF.
    .org $3168
func_3168:
    ld a, 3
    jr func_3171.kind2
    .assert $ <= $3171

    .org $3171
func_3171:
    ld a, 1
.kind2:
    ld hl, palette_fade_kind
    ld [hl], 2
    inc l                   ; palette_fade_step
    ld [hl], a
    ld a, $20
    ld [palette_fade_level], a
    jp .masks
    .assert $ <= $3183

    .org $3F34              ; free room after func_3eba
.masks:
    ld l, low(palette_fade_masks)
    ld a, $FF
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $3F3D
    .assert high(palette_fade_kind) == high(palette_fade_masks + 3)

; Stand-ins for resetting palette fading and starting the fades of the
; fade thread: each writes the fade's kind, step, level and masks (and the
; interval of the slow kinds) as the real starter does.
    .include "shared_names.inc"
    .bank 0

; Every palette marked for upload, then the fade state cleared (0x3116).
    .org $3110
func_3110:
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    .assert $ == $3116
func_3116:
    xor a
    ld [palette_fade_kind], a
    ld [palette_fade_level], a
    ldh [palette_alt_source_bg], a
    ldh [palette_alt_source_obj], a
    ld [palette_fade_delay], a
    ld [palette_fade_phase], a
    ld hl, palette_fade_masks
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $312F

; Kind 9 with interval A.
    .org $312F
func_312f:
    ld bc, $0900
    jr func_3171.slow
    .assert $ <= $313B

; Kind 1 (to white) at step 3.
    .org $313B
func_313b:
    ld a, 3
    ld bc, $0100
    jr func_3144.set
    .assert $ <= $3144

; Kind 1 at step 1.
    .org $3144
func_3144:
    ld a, 1
    ld bc, $0100
; Kind B, step A, level C, all four masks 0xFF.
.set:
    ld hl, palette_fade_kind
    ld [hl], b
    inc l                   ; palette_fade_step
    ld [hl], a
    ld a, c
    ld [palette_fade_level], a
    jp func_3171.masks
    .assert $ <= $315C

; Kind 0x0A with interval A, from level 0x20.
    .org $315C
func_315c:
    ld bc, $0A20
    jr func_3171.slow
    .assert $ <= $3168

; Kind 2 (from white) at step 3 (0x3168) or 1 (0x3171), from level 0x20.
    .org $3168
func_3168:
    ld a, 3
    ld bc, $0220
    jr func_3144.set
    .assert $ <= $3171

    .org $3171
func_3171:
    ld a, 1
    ld bc, $0220
    jr func_3144.set
; The slow kinds: interval A, a countdown of 1, kind B at step 1, level C.
.slow:
    ld [palette_fade_interval], a
    ld a, 1
    ld [palette_fade_countdown], a
    jr func_3144.set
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

; Kind 0x0B with interval A.
    .org $3183
func_3183:
    ld bc, $0B00
    jr func_3171.slow
    .assert $ <= $318F

; Kind 4 (from black) at step 3 (0x31B5) or 1 (0x31BE), from level 0xE0.
    .org $31B5
func_31b5:
    ld a, 3
    ld bc, $04E0
    jr func_3144.set
    .assert $ <= $31BE

    .org $31BE
func_31be:
    ld a, 1
    ld bc, $04E0
    jr func_3144.set
    .assert $ <= $31CB

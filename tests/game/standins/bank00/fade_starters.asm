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

; Stop any fade and upload every palette again.
    .org $3110
func_3110:
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    .assert $ == $3116
; Stop any fade; the dirty bits stay.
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

; Kind 9 (slowed), divider A.
    .org $312F
func_312f:
    call $3222              ; func_3222: divider and countdown
    ld bc, $0900
    jr func_3144.kind
    .assert $ <= $313B

; Kind 1 at step 1: level 0, every mask 0xFF.
    .org $3144
func_3144:
    ld bc, $0100            ; kind, level
.kind:
    ld a, 1
; Kind B at step A, level C.
.set:
    ld hl, palette_fade_kind
    ld [hl], b
    inc l                   ; palette_fade_step
    ld [hl], a
    ld a, c
    ld [palette_fade_level], a
    ld l, low(palette_fade_masks)
    ld a, $FF
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $315C
    .assert high(palette_fade_kind) == high(palette_fade_masks + 3)

; Kind 0x0A (slowed), divider A: level 0x20.
    .org $315C
func_315c:
    call $3222              ; func_3222
    ld bc, $0A20
    jr func_3144.kind
    .assert $ <= $3168

; Kind 5 toward 0xF7 (0x31D0) or 0xF0 (0x31D4) from the previous target, on
; BG palettes 2-7.
    .org $31D0
func_31d0:
    ld b, $F7
    jr func_31d4.kind5
    .assert $ <= $31D4

    .org $31D4
func_31d4:
    ld b, $F0
.kind5:
    ld c, 5
.towards:
    ld hl, palette_fade_target
    ld a, [hl]
    ld [hl], b
    ld [palette_fade_level], a
    ld l, low(palette_fade_kind)
    ld [hl], c
    inc l
    ld [hl], 1
    ld l, low(palette_fade_masks)
    ld a, $FC
    ld [hl+], a
    ld [hl], 0
    inc l
    ld [hl+], a
    ld [hl], 0
    ret
    .assert $ <= $31F7

; Kind 6 toward level 0, from the previous target, on BG palettes 2-7.
    .org $31FB
func_31fb:
    ld b, 0
    ld c, 6
    jp func_31d4.towards
    .assert $ <= $3204

; Kind 1 (to white) at step 3.
    .org $313B
func_313b:
    ld a, 3
    ld bc, $0100
    jr func_3144.set
    .assert $ <= $3144

; Kind 0x0B with interval A.
    .org $3183
func_3183:
    call $3222              ; func_3222
    ld bc, $0B00
    jp func_3144.kind
    .assert $ <= $318F

; Kind 4 (from black) at step 3 (0x31B5) or 1 (0x31BE), from level 0xE0.
    .org $31B5
func_31b5:
    ld a, 3
    ld bc, $04E0
    jp func_3144.set
    .assert $ <= $31BE

    .org $31BE
func_31be:
    ld a, 1
    ld bc, $04E0
    jp func_3144.set
    .assert $ <= $31CB

; Stand-ins for the palette fade starters: each sets the kind and the
; parameters its callers overwrite or wait on (step, level, masks, the
; slow-fade parameter); the rest of the fade state is left out.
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

; Every palette marked for upload (0x3110), then the fade state cleared
; (0x3116).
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

; Kind 9 with parameter A; A = 0xFF.
    .org $312F
func_312f:
    ld [palette_fade_interval], a
    ld a, 9
    ld [palette_fade_kind], a
    ld a, $FF
    ret
    .assert $ <= $313B

; Kind 1 at step 3.
    .org $313B
func_313b:
    ld hl, palette_fade_kind
    ld [hl], 1
    inc l
    ld [hl], 3
    ret
    .assert $ <= $3144

; Kind 1 at step 1, level 0, all masks.
    .org $3144
func_3144:
    ld hl, palette_fade_kind
    ld [hl], 1
    inc l
    ld [hl], 1
    xor a
    ld [palette_fade_level], a
    jp func_3171.masks
    .assert $ <= $315C

; Kind 0x0A with parameter A, all masks.
    .org $315C
func_315c:
    ld [palette_fade_interval], a
    ld hl, palette_fade_kind
    ld [hl], $0A
    jp func_3171.masks
    .assert $ <= $3168

; Kind 0x0B with parameter A, all masks.
    .org $3183
func_3183:
    ld [palette_fade_interval], a
    ld hl, palette_fade_kind
    ld [hl], $0B
    jp func_3171.masks
    .assert $ <= $318F

; Kind 3 at step 3.
    .org $318F
func_318f:
    ld hl, palette_fade_kind
    ld [hl], 3
    inc l
    ld [hl], 3
    ret
    .assert $ <= $3198

; Kind 3 at step 1, all masks.
    .org $3198
func_3198:
    ld hl, palette_fade_kind
    ld [hl], 3
    inc l
    ld [hl], 1
    jp func_3171.masks
    .assert $ <= $31A9

; Kind 0x0C with parameter A, all masks.
    .org $31A9
func_31a9:
    ld [palette_fade_interval], a
    ld hl, palette_fade_kind
    ld [hl], $0C
    jp func_3171.masks
    .assert $ <= $31B5

; Kind 4 at step 3; its callers write the masks.
    .org $31B5
func_31b5:
    ld hl, palette_fade_kind
    ld [hl], 4
    inc l
    ld [hl], 3
    ret
    .assert $ <= $31BE

; Kind 4 at step 1, all masks.
    .org $31BE
func_31be:
    ld hl, palette_fade_kind
    ld [hl], 4
    inc l
    ld [hl], 1
    jp func_3171.masks
    .assert $ <= $31D0

; Kind 6 toward level 0: BG palettes 2-7, no OBJ palette. The level it
; starts from is left out.
    .org $31FB
func_31fb:
    ld hl, palette_fade_kind
    ld [hl], 6
    jp .masks
    .assert $ <= $3204

    .org $3FF0              ; free room after func_3eba, below the sentinel
.masks:
    ld l, low(palette_fade_masks)
    ld a, $FC
    ld [hl+], a
    ld [hl], 0
    inc l
    ld [hl+], a
    ld [hl], 0
    ret
    .assert $ <= $3FFE

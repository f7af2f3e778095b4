; The starters of every palette fade: each writes the fade state (kind,
; step, level, the masks 0xC4B1-0xC4B4) and returns at once; the fade
; thread runs the fade. Kinds 1-4 fade by the step (white up, white down,
; black down, black up), 9-0x0C do so every slow_period passes, 5 and 6
; move the BG palettes 2-7 one unit toward a target. C, D, E kept.
    .include "shared_names.inc"
    .bank 0

; Abort any fade and upload every palette from its own source.
    .org $3110
func_3110:
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    .assert $ == $3116
; Abort any fade; the palettes on screen stay as they are.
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
    ld [hl+], a
    ret
    .assert $ == $312F

; Kind 9 (slowly from the palettes to white), A passes a step.
func_312f:
    call func_3222
    ld a, $09
    ld [palette_fade_kind], a
    ld a, $01
    jr func_3144.from_level_0
    .assert $ == $313B
; Kind 1, step 3.
func_313b:
    ld a, $01
    ld [palette_fade_kind], a
    ld a, $03
    jr func_3144.from_level_0
    .assert $ == $3144
; Kind 1, step 1.
func_3144:
    ld a, $01
    ld [palette_fade_kind], a
    ld a, $01
.from_level_0:
    ld [palette_fade_step], a
    xor a
    ld [palette_fade_level], a
.all_palettes:
    ld a, $FF
    ld hl, palette_fade_masks
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ret
    .assert $ == $315C

; Kind 0x0A (slowly from white back to the palettes), A passes a step.
func_315c:
    call func_3222
    ld a, $0A
    ld [palette_fade_kind], a
    ld a, $01
    jr func_3171.from_white
    .assert $ == $3168
; Kind 2, step 3.
func_3168:
    ld a, $02
    ld [palette_fade_kind], a
    ld a, $03
    jr func_3171.from_white
    .assert $ == $3171
; Kind 2, step 1.
func_3171:
    ld a, $02
    ld [palette_fade_kind], a
    ld a, $01
.from_white:
    ld [palette_fade_step], a
    ld a, $20
    ld [palette_fade_level], a
    jp func_3144.all_palettes
    .assert $ == $3183

; Kind 0x0B (slowly to black), A passes a step.
func_3183:
    call func_3222
    ld a, $0B
    ld [palette_fade_kind], a
    ld a, $01
    jr func_3198.from_level_0
    .assert $ == $318F
; Kind 3, step 3.
func_318f:
    ld a, $03
    ld [palette_fade_kind], a
    ld a, $03
    jr func_3198.from_level_0
    .assert $ == $3198
; Kind 3, step 1.
func_3198:
    ld a, $03
    ld [palette_fade_kind], a
    ld a, $01
.from_level_0:
    ld [palette_fade_step], a
    xor a
    ld [palette_fade_level], a
    jp func_3144.all_palettes
    .assert $ == $31A9

; Kind 0x0C (slowly from black back), A passes a step.
func_31a9:
    call func_3222
    ld a, $0C
    ld [palette_fade_kind], a
    ld a, $01
    jr func_31be.from_black
    .assert $ == $31B5
; Kind 4, step 3.
func_31b5:
    ld a, $04
    ld [palette_fade_kind], a
    ld a, $03
    jr func_31be.from_black
    .assert $ == $31BE
; Kind 4, step 1.
func_31be:
    ld a, $04
    ld [palette_fade_kind], a
    ld a, $01
.from_black:
    ld [palette_fade_step], a
    ld a, $E0
    ld [palette_fade_level], a
    jp func_3144.all_palettes
    .assert $ == $31D0

; Kind 5 from the last target to 0xF7 (the room's darkening).
func_31d0:
    ld b, $F7
    jr func_31d4.five
    .assert $ == $31D4
; Kind 5 to 0xF0.
func_31d4:
    ld b, $F0
.five:
    ld a, $05
    ld [palette_fade_kind], a
    .assert $ == $31DB
; Level = the old target, target = B, step 1; BG palettes 2-7 only.
.to_target:
    ld a, [palette_fade_target]
    ld [palette_fade_level], a
    ld a, b
    ld [palette_fade_target], a
    ld a, $01
    ld [palette_fade_step], a
    ld hl, palette_fade_masks
    ld a, $FC
    ld [hl+], a
    ld [hl], $00
    inc l
    ld [hl+], a
    ld [hl], $00
    ret
    .assert $ == $31F7

; Kind 6 to 0xF7.
func_31f7:
    ld b, $F7
    jr func_31fb.six
    .assert $ == $31FB
; Kind 6 to 0 (the darkening lifted).
func_31fb:
    ld b, $00
.six:
    ld a, $06
    ld [palette_fade_kind], a
    jr func_31d4.to_target
    .assert $ == $3204

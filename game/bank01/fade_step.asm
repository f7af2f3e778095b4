; The palette fade step that the fade thread runs once a step with WRAM bank
; 2 selected: a jump through the fade kinds on palette_fade_kind, each
; moving palette_fade_level and applying it through the colour arithmetic,
; the two ends of a fade, the divider of the slowed kinds, and the fade-phase
; step that holds one colour black while a fade runs.
    .include "shared_names.inc"
    .bank 1

    .org $554F
func_01_554f:
    jp .kind                ; the kind looked at in the free room first
.dispatch:
    rst $00
    .dw func_01_559e        ; 0 none
    .dw func_01_5571        ; 1 toward white
    .dw func_01_55a3        ; 2 back from white
    .dw func_01_55bb        ; 3 toward black
    .dw func_01_55d4        ; 4 back from black
    .dw func_01_55fc        ; 5 down to the target, BG palettes 2-7
    .dw func_01_5612        ; 6 up to the target
    .dw func_01_5628        ; 7 back from white, then the room's darkness
    .dw func_01_5657        ; 8 the blend of two colour sets
    .dw func_01_556d        ; 9 as 1, slowed
    .dw func_01_559f        ; 0x0A as 2, slowed
    .dw func_01_55b7        ; 0x0B as 3, slowed
    .dw func_01_55d0        ; 0x0C as 4, slowed

func_01_556d:
    call func_01_5776
    ret nz
func_01_5571:
    ld a, $1F               ; brighten: clamp at white
    ldh [hram_temp + 1], a
    ld a, [palette_fade_step]
    ld b, a
    ld a, [palette_fade_level]
    add a, b
    cp $20
    jp nc, fade_end
    ld [palette_fade_level], a
    ld c, a
    .assert $ == $5586
; Apply level C: all sixteen palettes offset into palette_alternate, then
; the masks say which are uploaded and from where.
fade_apply:
    call func_01_5683       ; the offset transform
    ld hl, palette_fade_masks
    ldh a, [palette_dirty_bg]
    or [hl]
    ldh [palette_dirty_bg], a
    inc hl
    ldh a, [palette_dirty_obj]
    or [hl]
    ldh [palette_dirty_obj], a
    inc hl
    ld a, [hl+]
    ldh [palette_alt_source_bg], a
    ld a, [hl]
    ldh [palette_alt_source_obj], a
    .assert $ == $559E
func_01_559e:
    ret

func_01_559f:
    call func_01_5776
    ret nz
func_01_55a3:
    ld a, $1F
    ldh [hram_temp + 1], a
    ld a, [palette_fade_step]
    ld b, a
    ld a, [palette_fade_level]
    sub b
    jr c, fade_end      ; below 0
    ld [palette_fade_level], a
    ld c, a
    jr fade_apply
    .assert $ == $55B7

func_01_55b7:
    call func_01_5776
    ret nz
func_01_55bb:
    xor a                   ; darken: clamp at black
    ldh [hram_temp + 1], a
    ld a, [palette_fade_step]
    ld b, a
    ld a, [palette_fade_level]
    sub b
    cp $E0
    jr c, fade_end      ; below -32
    ld [palette_fade_level], a
    ld c, a
    jr fade_apply
    .assert $ == $55D0

func_01_55d0:
    call func_01_5776
    ret nz
func_01_55d4:
    xor a
    ldh [hram_temp + 1], a
    ld a, [palette_fade_step]
    ld b, a
    ld a, [palette_fade_level]
    add a, b
    jr c, fade_end      ; past 0
    ld [palette_fade_level], a
    ld c, a
    jp fade_apply
    .assert $ == $55E8

; The end of a fade: the screen keeps the last level until a palette is
; next marked.
fade_end:
    xor a
    ld [palette_fade_delay], a
    ld [palette_fade_kind], a
    jp func_3116

; The end of a fade with every palette uploaded again.
fade_end_refresh:
    xor a
    ld [palette_fade_delay], a
    ld [palette_fade_kind], a
    jp func_3110
    .assert $ == $55FC

; Kinds 5 and 6 move by one a step whatever the step, and stop once they
; have applied the target.
func_01_55fc:
    xor a
    ldh [hram_temp + 1], a
    ld a, [palette_fade_target]
    dec a
    ld b, a
    ld a, [palette_fade_level]
    dec a
    cp b
    jr z, fade_end
    ld [palette_fade_level], a
    ld c, a
    jp fade_apply
    .assert $ == $5612

func_01_5612:
    xor a
    ldh [hram_temp + 1], a
    ld a, [palette_fade_target]
    inc a
    ld b, a
    ld a, [palette_fade_level]
    inc a
    cp b
    jr z, fade_end
    ld [palette_fade_level], a
    ld c, a
    jp fade_apply
    .assert $ == $5628

func_01_5628:
    ld a, $1F
    ldh [hram_temp + 1], a
    ld a, [palette_fade_step]
    ld b, a
    ld a, [palette_fade_level]
    sub b
    jr c, fade_kind7_end
    ld [palette_fade_level], a
    ld c, a
    jp fade_apply
    .assert $ == $563D

; Back at the loaded colours: all palettes again, then the room's darkness
; faded in from level 0 when it has one.
fade_kind7_end:
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    ld a, [palette_fade_target]
    and a
    jr z, fade_end_refresh
    ld b, a
    xor a
    ld [palette_fade_target], a
    ld a, b
    cp $F0
    jp z, func_31d4         ; kind 5 toward 0xF0
    jp func_31d0            ; kind 5 toward 0xF7
    .assert $ == $5657

; Kind 8 counts the level down and ends at 0; the blend step follows.
func_01_5657:
    ld hl, palette_fade_level
    dec [hl]
    jr z, fade_end
    .assert $ == $565D       ; falls into func_01_565d

; ---------------------------------------------------------------------------
    .org $5766
; The fade phase: 1 holds colour 3 of BG palette 7 black.
func_01_5766:
    jp .phase               ; the phase looked at in the free room first
.dispatch:
    rst $00
    .dw func_01_5775
    .dw func_01_576e

func_01_576e:
    xor a
    ld [palette_alternate + 8 * 7 + 6], a
    ld [palette_alternate + 8 * 7 + 7], a
func_01_5775:
    ret

; The divider of the slowed kinds: Z on every divider-th step.
func_01_5776:
    ld hl, palette_fade_countdown
    dec [hl]
    ret nz
    ld a, [palette_fade_interval]
    ld [hl], a
    xor a
    ret
    .assert $ <= $5782

; The kind and the phase, in the free room at the bank's end: the tables
; have words for kinds 0-0x0C and phases 0-1 alone, counted without bit 7
; as the RST 00 reads them. A kind past them ends the fade as every kind
; ends, so nothing waits on it for ever; a phase past them holds no colour
; black, as phase 0.
    .org $7ECD
func_01_554f.kind:
    ld a, [palette_fade_kind]
    and $7F
    cp $0D
    jp nc, fade_end
    jp func_01_554f.dispatch
    .assert $ == $7EDA
    .org $7EDA
func_01_5766.phase:
    ld a, [palette_fade_phase]
    and $7F
    cp 2
    ret nc
    jp func_01_5766.dispatch
    .assert $ == $7EE5

; The step of the ending's screen sequence that shows the player a kind-0
; code: the code made, its text drawn as inverted glyphs, the screen's
; graphics and palette loaded, the LCD on again and the fade-in started.
; It waits while a fade runs.
    .include "shared_names.inc"
    .bank 3

    .org $62BD
func_03_62bd:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    call func_02c1
    call func_03_481b
    ld a, $FF
    ld [screen_vars + 5], a ; the glyphs' row mask: inverted
    ldh a, [$70]
    push af
    ld a, 7
    ldh [$70], a
    ld hl, code_text
    ld de, $D800            ; the glyphs, in WRAM bank 7
    ld bc, $1800            ; 24 characters of the second glyph set
.character:
    ld a, [hl+]
    call func_19a5
    dec b
    jr nz, .character
    pop af
    ldh [$70], a
    ld a, $97
    call func_0602
    ld a, $2B
    call func_05b6          ; the glyphs and the staged maps to VRAM
    ld a, $05
    call func_04e7
    call func_196b          ; save_variant_flag
    ld a, $84
    call nz, func_0602
    call func_3554
    call func_047b
    ld a, 4
    call func_02ea
    ld a, $3C
    ld [screen_state], a
    call func_2dde
    jp func_3171
    .assert $ <= $6317

; Stand-ins for steps 0 and 10 of the opening sequence: the steps are
; chosen as they are, but no scene is built.
    .include "shared_names.inc"
    .bank 3

; Step 0: once no fade runs, step 1 in variant 1; in variant 0 step 10 at
; once.
    .org $7AFC
func_03_7afc:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call $196B
    jr nz, .scene
    ld a, $0A
    ld [cutscene_state], a
    jp func_03_7d44
.scene:
    ld a, 1
    ld [cutscene_state], a
    ret
    .assert $ <= $7B47

; Step 10: the controlled character's record becomes the player object
; 0x08/0x0A; the next step.
    .org $7D44
func_03_7d44:
    ld hl, first_character_record
    ld [hl], 1
    inc hl
    ld [hl], $08
    inc hl
    ld [hl], $0A
    jp func_03_7a66
    .assert $ <= $7D93

; Id 0x80: a talker placed in four variants; the one that belongs to the
; game's stage stays, takes the stage as its sub_id and talks by it.
    .include "shared_names.inc"
    .bank $09

    .org $76EB
func_09_76eb:
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    call func_15e9
    ld b, 7
    call func_3e07
    ld a, c
    and a
    jp z, func_3ad9
    ld e, scripted_object + obj_sub_id
    ld a, b
    ld [de], a
    ld hl, stage_talk_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    jp func_1e27
.running:
    call func_250c
    jp func_2686
    .assert $ <= $7717

    .org $7717
stage_talk_scripts:
    .dw $7044, $7044, $7047, $7047, $704A, $704D, $704D, $704D, $7050, $7047, $7053
    .assert $ == $772D

; Stand-ins for the world updates of a game-play frame. Of the full frame
; only the bank-0x01 steps run, with the per-frame byte screen_exit_mode
; cleared first as the player update does: the screen-transition step, the
; trail step and the camera. No object loop, no bank-0x04 room steps. The
; reduced updates run no object at all.
    .include "shared_names.inc"
    .bank 0

    .org $3382
func_3382:
    xor a
    ld [screen_exit_mode], a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
.steps:
    call $4000              ; func_01_4000: screen-transition step
.trail:
    call $48DA              ; func_01_48da: trail step
    call $126C              ; func_126c: the camera
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ld [object_draw_skip], a
    ret
    .assert $ <= $3420

    .org $3420
func_3420:
    xor a
    ld [object_draw_skip], a
    ret

    .org $3445
func_3445:
    xor a
    ld [object_draw_skip], a
    ret

    .org $34A0
func_34a0:
    xor a
    ld [object_draw_skip], a
    ret

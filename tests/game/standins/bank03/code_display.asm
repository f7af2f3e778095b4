; Stand-in for the code screen step of the cutscene of 03:5E7F: once the
; fade is over, the next step, 60 frames and a fade back from white; no
; code is made or drawn.
    .include "shared_names.inc"
    .bank 3

    .org $62BD
func_03_62bd:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call $2DAC
    ld a, $3C
    ld [screen_state], a
    jp $3171
    .assert $ <= $6317

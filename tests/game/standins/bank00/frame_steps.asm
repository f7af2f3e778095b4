; Stand-ins for the game-play frame and its variants: no object runs or is
; drawn. The reduced step of the scenes keeps its last write,
; object_draw_skip = 0. The caller's bank stays mapped.
    .include "shared_names.inc"
    .bank 0

    .org $3382
func_3382:
    ret
    .org $3445
func_3445:
    xor a
    ld [object_draw_skip], a
    ret
    .assert $ <= $3460
    .org $3460
func_3460:
    ret

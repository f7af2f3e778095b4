; Stand-in for the reduced frame step of the scenes: the scripted records
; are not run and nothing is drawn; the step's last write, object_draw_skip
; = 0, is kept. The caller's bank stays mapped.
    .include "shared_names.inc"
    .bank 0

    .org $3445
func_3445:
    xor a
    ld [object_draw_skip], a
    ret
    .assert $ <= $3460

; Stand-in for choosing the situation number from the game's progress: the
; number is a setting of the stand-in (func_09_7d8b.situation).
    .include "shared_names.inc"
    .bank 9

    .org $7D8B
; progress_branch = the situation.
func_09_7d8b:
    ld a, [.situation]
    ld [progress_branch], a
    ret
.situation:
    .db 1

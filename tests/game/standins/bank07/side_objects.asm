; Stand-ins for the two passes over the player-side records: none runs;
; the first pass clears aim_freeze as the real one does before its records.
    .include "shared_names.inc"
    .bank 7

    .org $485A
func_07_485a:
    xor a
    ld [aim_freeze], a
    ret

    .org $4902
func_07_4902:
    ret

; Stand-in for the room change to the floor below: only the request to the
; play loop (kind 5, pending 3); the floor and the destination are left.
    .include "shared_names.inc"
    .bank 1

    .org $4A6D
func_01_4a6d:
    ld a, 5
    ld [warp_transition], a
    ld a, 3
    ld [warp_pending], a
    ret

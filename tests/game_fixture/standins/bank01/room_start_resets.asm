; Stand-ins for the resets at a room's start: nothing is reset.
    .bank 1

    .org $4956
; The room-play state.
func_01_4956:
    ret

    .org $4964
; The room-change pass over the objects.
func_01_4964:
    ret

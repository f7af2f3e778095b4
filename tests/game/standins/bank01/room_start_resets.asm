; Stand-ins for the resets at a room's start and the object passes of a
; room change: nothing is reset or deleted.
    .bank 1

    .org $4956
; The room-play state.
func_01_4956:
    ret

    .org $4964
; The room-change pass over the objects.
func_01_4964:
    ret

    .org $49A4
; The deletion of the objects marked as old.
func_01_49a4:
    ret

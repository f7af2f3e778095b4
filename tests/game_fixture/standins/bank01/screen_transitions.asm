; Stand-ins for the room view set-up and the start of the room-entry
; transition: neither changes anything.
    .bank 1

    .org $4027
; The view of the room: camera, size record, scroll limits, tile animation.
func_01_4027:
    ret

    .org $40F5
; The room-entry screen transition.
func_01_40f5:
    ret

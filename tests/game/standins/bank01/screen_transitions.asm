; Stand-ins for the screen-transition step, the room view set-up and the
; start of the room-entry transition: none changes anything but SVBK.
    .bank 1

    .org $4000
; One step of a running screen transition; SVBK = 0 afterwards.
func_01_4000:
    xor a
    ldh [$70], a
    ret

    .org $4027
; The view of the room: camera, size record, scroll limits, tile animation.
func_01_4027:
    ret

    .org $40F5
; The room-entry screen transition.
func_01_40f5:
    ret

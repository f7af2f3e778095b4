; Stand-ins for spawning the room-load records and refilling them: none is
; spawned or written.
    .bank $15

    .org $4E35
func_15_4e35:
    ret

    .org $4EA4
func_15_4ea4:
    ret

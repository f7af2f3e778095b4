; Stand-in for the controlled character's room-change state (0x0A): its
; step does nothing.
    .bank 5

    .org $49DF
func_05_49df:
    ret

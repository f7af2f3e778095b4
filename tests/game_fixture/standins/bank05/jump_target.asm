; Stand-ins for the landing cell: the pull toward it leaves the angle alone,
; and no landing snaps the character to it.
    .bank 5

    .org $5F48
func_05_5f48:
    ret

    .org $5F6B
func_05_5f6b:
    ret

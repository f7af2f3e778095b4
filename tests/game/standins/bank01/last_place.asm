; Stand-in for remembering the last place in the save block: nothing is
; stored.
    .bank 1

    .org $578D
func_01_578d:
    ret

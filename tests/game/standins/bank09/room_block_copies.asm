; Stand-in for the WRAM block copies of a room: nothing is copied.
    .bank 9

    .org $53F0
func_09_53f0:
    ret

; Stand-in for the respawn presets: the respawn record is not written.
    .bank 1

    .org $5D0D
func_01_5d0d:
    ret

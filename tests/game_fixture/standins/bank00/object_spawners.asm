; Stand-ins for the spawners of the eight secondary objects 0x53: none is
; made and no sound queued.
    .bank 0

    .org $291F
func_291f:
    ret
    .org $2934
func_2934:
    ret

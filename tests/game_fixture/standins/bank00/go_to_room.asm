; Stand-in for the room map steps of bank 0x04: the background-map image
; of the room is not built.
    .bank 0

    .org $3A06
; The caller's bank and SVBK come back.
func_3a06:
    ret

; Stand-in for the behaviour of scripted id 0x11 kept in bank 0x3F: it
; leaves the record as it is.
    .bank $3F

    .org $59B7
func_3f_59b7:
    ret

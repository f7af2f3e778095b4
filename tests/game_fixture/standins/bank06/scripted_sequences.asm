; Stand-ins for the handlers of the second character's ids 0x0F-0x12 and
; of id 0x08's sequences: nothing happens.
    .bank $06

    .org $69C9
func_06_69c9:
    ret

    .org $6DEC
func_06_6dec:
    ret

; Stand-in for the handler of id 0x08's sequences: nothing happens.
    .bank $06

    .org $6DEC
func_06_6dec:
    ret

; Stand-in for the palette colour unpacking: the caller gets its bank back,
; and no colours are unpacked.
    .bank 0

    .org $13D7
; 0x30 colours from HL (bank 0x16) into three bytes each at DE.
func_13d7:
    ret

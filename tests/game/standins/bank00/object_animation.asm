; Stand-in for streaming the two characters' animation frames into VRAM
; (bank 0x06): no frame is streamed; the ROM bank comes back.
    .bank 0

    .org $2A6C
func_2a6c:
    ret

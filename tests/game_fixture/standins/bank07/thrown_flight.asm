; Stand-ins for the flight of a thrown record and its bounce: the record
; does not move; the bounce is over (carry) when the setting
; func_07_6220.done has bit 0.
    .bank 7

    .org $613A
func_07_613a:
    ret

    .org $6220
func_07_6220:
    ld a, [.done]
    rrca
    ret
.done:
    .db 0

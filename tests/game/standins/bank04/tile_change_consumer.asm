; Stand-ins for the background-map image of the room, the consumer of the
; tile-change ring and the combined cell: nothing is drawn and no change is
; applied.
    .bank 4

    .org $6AE4
; The background-map image of the room in WRAM bank 3; SVBK = 3 afterwards.
func_04_6ae4:
    ld a, 3
    ldh [$70], a
    ret

    .org $6B25
; The tile changes stay queued; SVBK = 0 afterwards, as the real one leaves it.
func_04_6b25:
    xor a
    ldh [$70], a
    ret

    .org $6BA6
; A cell drawn from two metatiles (mode A, cell FF8C, base FF8F, overlay
; FF8E): FF8B = the mode.
func_04_6ba6:
    ldh [hram_temp + 1], a
    ret

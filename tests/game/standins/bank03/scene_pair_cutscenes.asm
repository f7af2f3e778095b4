; Stand-in for the two-variant scripted sequence of play sub-states 0x18
; and 0x19: no sequence runs. It has no translation: it runs in the
; interpreter, as the game's does.
    .bank 3

    .org $4B0A
; A step of variant C.
cutscene_pair_select:
    ret

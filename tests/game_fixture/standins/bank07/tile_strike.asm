; Stand-ins for the tile strike of the attacks: nothing is struck; the call
; is what the tests see.
    .bank 7

    .org $5F12
; Strike point A (0-7, clockwise from up) around the controlled character.
func_07_5f12:
    ret

    .org $5F1C
; Tile action A at point C.
func_07_5f1c:
    ret

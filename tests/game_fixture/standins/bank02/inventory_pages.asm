; Stand-ins for the page images of the item subscreen and its picture
; sprites: nothing is drawn.
    .bank $02

    .org $5AE3
; Page 0: the item grid.
func_02_5ae3:
    ret

    .org $5B2B
; Page 1.
func_02_5b2b:
    ret

    .org $5BC6
; Page 2.
func_02_5bc6:
    ret

    .org $5D26
; The picture sprites.
func_02_5d26:
    ret

; Stand-ins for the map screen and the warp destination selection on it: no
; step runs, and no overlay block is copied.
    .bank $02

    .org $5DC2
; A = overlay entry: copies nothing.
func_02_5dc2:
    ret

    .org $5E03
; The warp destination selection.
func_02_5e03:
    ret

    .org $5ED8
; The map screen.
func_02_5ed8:
    ret

; Stand-in for the floor map's scrolling and the copy of the map image to
; the BG map: nothing is copied.
    .bank $02

    .org $63C9
; The map image to the BG map.
func_02_63c9:
    ret

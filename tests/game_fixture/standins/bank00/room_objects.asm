; Stand-in for running a scene's object placement list: no object is
; placed.
    .bank 0

; Run the object_placement_list at HL (bank 0x11): no object is made. DE
; kept.
    .org $3048
func_3048:
    ret

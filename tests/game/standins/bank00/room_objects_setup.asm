; Stand-ins for setting up the room's objects: no object is created.
    .bank 0

; The room's objects.
    .org $3017
func_3017:
    ret

; The object placement list at HL in bank 0x11.
    .org $3048
func_3048:
    ret

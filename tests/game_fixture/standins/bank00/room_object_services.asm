; Stand-ins for the room-object services: no room's defeat mask changes,
; and placement lists make no objects.
    .bank 0

    .org $3048
; The objects of the placement list at HL (bank 0x11).
func_3048:
    ret

    .org $30E3
; The record on page D, defeated in the current room.
func_30e3:
    ret

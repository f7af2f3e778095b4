; Stand-ins for the room-object service that marks a record defeated in the
; room (no room's defeat mask changes) and for the placement lists (no
; object is placed).
    .bank 0

    .org $30E3
; The record on page D, defeated in the current room.
func_30e3:
    ret

; Run the object_placement_list at HL (bank 0x11): no object is made. DE
; kept.
    .org $3048
func_3048:
    ret

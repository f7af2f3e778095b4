; Stand-in for the room-object service that marks a record defeated in the
; room: no room's defeat mask changes.
    .include "shared_names.inc"
    .bank 0

    .org $30E3
; The record on page D, defeated in the current room.
func_30e3:
    ret

; The defeated-objects list reset: nothing is forgotten.
    .org $30D9
func_30d9:
    ret

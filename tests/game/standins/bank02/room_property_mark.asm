; Stand-in for marking a room's properties after its load: no room is
; marked.
    .bank 2

    .org $403E
; Bit 7 of room_properties for the rooms of the group's set.
func_02_403e:
    ret

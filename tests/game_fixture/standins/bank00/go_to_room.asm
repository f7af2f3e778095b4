; Stand-ins for the room map steps of bank 0x04, the go-to-room and the
; room graphics: no room is built or loaded, only the room variables that
; the go-to-room is given are set.
    .include "shared_names.inc"
    .bank 0

    .org $3A06
; The caller's bank and SVBK come back.
func_3a06:
    ret

; Go to a room at once: area_variant = A AND 3, map_group = B, room_index =
; C; the room itself is not loaded.
    .org $369B
func_369b:
    and 3
    ld [area_variant], a
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    ret

; The room's graphics: none are loaded.
    .org $3737
func_3737:
    ret

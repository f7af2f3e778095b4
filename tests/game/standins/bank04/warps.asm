; Stand-in for resolving a pending warp: the destination is not taken from
; the warp tables; the room variable refresh it ends with still runs.
    .bank 4

    .org $45D0
func_04_45d0:
    jp $32DC                ; room variables refreshed

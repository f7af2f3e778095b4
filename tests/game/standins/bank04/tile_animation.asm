; Stand-ins for the room's tile animation: no tile is drawn or stepped.
    .include "shared_names.inc"
    .bank 4

    .org $574C
; The room's tile animation started.
func_04_574c:
    ret

    .org $575E
; One tile-map update step: bit 6 of tile_map_update_flags cleared.
func_04_575e:
    ld hl, tile_map_update_flags
    res 6, [hl]
    ret

; Stand-in for the tile reactions of the room type (apply_tile_action, run
; by the interpreter): whether the tile reacts is the setting
; apply_tile_action.reacts (bit 0 into carry); no tile is changed.
; func_06_47bb, the scripted record a player-side record's param names,
; makes none (its caller learns nothing of it).
    .bank 6

    .org $4713
apply_tile_action:
    ld a, [.reacts]
    rrca
    ret
.reacts:
    .db 0
    .assert $ <= $471A

    .org $47BB
func_06_47bb:
    ret

; Stand-in for the collision pass of the game-play frame: no collision is
; tested.
    .bank 0

    .org $1DA5
func_1da5:
    ret

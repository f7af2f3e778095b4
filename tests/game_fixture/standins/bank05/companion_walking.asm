; Stand-in for the tile action 5 under a record's feet: nothing changes.
    .bank 5

    .org $4961
func_05_4961:
    ret

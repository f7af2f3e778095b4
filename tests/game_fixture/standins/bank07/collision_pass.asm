; Stand-in for the collision pass: no record is tested.
    .bank 7

    .org $41B9
func_07_41b9:
    ret

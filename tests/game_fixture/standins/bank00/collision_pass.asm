; Stand-in for the collision pass of bank 0x07: no contact is looked at.
    .bank 0

    .org $1DA5
func_1da5:
    ret

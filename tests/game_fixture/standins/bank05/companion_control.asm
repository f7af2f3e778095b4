; Stand-in for the mount start of a companion: nobody mounts.
    .bank 5

    .org $4552
func_05_4552:
    ret

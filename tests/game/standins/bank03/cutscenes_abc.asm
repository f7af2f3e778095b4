; Stand-ins for cutscenes A, B and C of bank 3: no frame runs.
    .bank 3

    .org $6DFD
func_03_6dfd:
    ret

    .org $6E05
func_03_6e05:
    ret

    .org $6E0D
func_03_6e0d:
    ret

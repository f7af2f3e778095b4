; Stand-in for loading the floor grids of the current section: nothing is
; loaded.
    .bank $01

    .org $54C1
func_01_54c1:
    ret

; Stand-in for the five-sequence cutscene dispatcher of bank 3: no
; sequence runs.
    .bank 3

    .org $72FF
; One frame of sequence E.
func_03_72ff:
    ret

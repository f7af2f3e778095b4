; Stand-in for shifting the target palettes into the alternate ones: no
; colour changes.
    .bank 1

    .org $5683
; C added to every component of palette_target, into the alternate palettes.
func_01_5683:
    ret

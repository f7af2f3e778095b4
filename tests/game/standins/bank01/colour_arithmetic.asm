; Stand-ins for blending and shifting the target palettes into the
; alternate ones: no colour changes.
    .bank 1

    .org $565D
; The background palettes blended by the control byte at HL.
func_01_565d:
    ret

    .org $5683
; C added to every component of palette_target, into the alternate palettes.
func_01_5683:
    ret

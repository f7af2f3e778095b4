; Stand-in for the place pictures of the world maps: none is worked out.
    .bank $02

    .org $612D
; The pictures of the cursor cell.
func_02_612d:
    ret

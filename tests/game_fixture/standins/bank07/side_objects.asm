; Stand-ins for the two passes over the player-side records of pages
; D6-DF: no record runs.
    .bank 7

    .org $485A
; The update pass.
func_07_485a:
    ret

    .org $4902
; The second pass.
func_07_4902:
    ret

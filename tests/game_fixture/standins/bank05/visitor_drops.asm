; Stand-in for the consequences of the flyer's catch: nothing is taken and
; no drop is made.
    .bank 5

    .org $68DF
func_05_68df:
    ret

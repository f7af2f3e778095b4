; Stand-ins for the input of the item subscreen's pages 1 and 2: nothing
; moves.
    .bank $02

    .org $5686
; Page 1.
func_02_5686:
    ret

    .org $56CA
; Page 2.
func_02_56ca:
    ret

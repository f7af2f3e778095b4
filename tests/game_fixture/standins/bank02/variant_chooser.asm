; Stand-ins for the item subscreen's variant chooser and page change (state
; 2 and state 3): neither changes anything. The page change's dispatch runs
; in the interpreter.
    .bank $02

    .org $5704
; State 2.
func_02_5704:
    ret

    .org $57D3
; State 3.
variant_chooser_page_change:
    ret

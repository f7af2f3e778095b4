; Stand-ins for the status bar's item slots: neither decodes nor draws.
    .bank $02

    .org $52A4
; The item slots with their icons.
func_02_52a4:
    ret

    .org $532A
; The item slot counts.
func_02_532a:
    ret

    .org $5372
; The number or mark of an icon: nothing is drawn.
func_02_5372:
    ret

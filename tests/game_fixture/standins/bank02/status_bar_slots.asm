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

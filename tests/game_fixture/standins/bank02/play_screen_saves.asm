; Stand-ins for the play-screen save and restore services: nothing is saved or restored.
    .bank $02

    .org $4EED
; Suspend the status bar.
func_02_4eed:
    ret

    .org $4F25
; Resume it.
func_02_4f25:
    ret

    .org $4F3D
; Save the palettes.
func_02_4f3d:
    ret

    .org $4F5C
; Restore them.
func_02_4f5c:
    ret

    .org $5038
; Save the play screen.
func_02_5038:
    ret

    .org $5092
; Restore the play screen.
func_02_5092:
    ret

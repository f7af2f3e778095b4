; Stand-ins for the walking hooks: in the hole pull the character is
; neither pulled nor made to fall.
    .bank 5

    .org $5DD9
func_05_5dd9:
    ret

; The hole and push events: nothing is pushed or started.
    .org $5E3D
func_05_5e3d:
    ret

    .org $5E74
func_05_5e74:
    ret

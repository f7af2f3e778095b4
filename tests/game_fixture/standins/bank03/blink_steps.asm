; Stand-ins for the blink step and the white screen: no palette changes.
; Whether the blink sequence has ended (NZ) is the setting
; func_03_51b4.ended.
    .bank $03

    .org $51B4
; One blink step.
func_03_51b4:
    ld a, [.ended]
    and a
    ret
.ended:
    .db 0

    .org $51E0
; The white screen.
func_03_51e0:
    ret

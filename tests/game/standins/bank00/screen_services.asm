; Stand-ins for the bank-0x02 screen services of the play screen: no menu
; step runs and nothing is drawn or copied; whether a subscreen is shown is
; subscreen_kind as a test leaves it.
    .include "shared_names.inc"
    .bank 0

; A = subscreen_kind with its flags: NZ while a subscreen is shown.
    .org $1A17
func_1a17:
    ld a, [subscreen_kind]
    and a
    ret
    .assert $ <= $1A37

; Service 0, the status-bar set-up.
    .org $1A5E
func_1a5e:
    ret

; Service 1, the status-bar refresh.
    .org $1A62
func_1a62:
    ret

; Service 7, the palettes saved into WRAM bank 4.
    .org $1A7A
func_1a7a:
    ret

; Service 8, the palettes saved by service 7 back.
    .org $1A7E
func_1a7e:
    ret

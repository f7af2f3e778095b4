; Stand-ins for the menu frame, the status-bar sprites, the numbered screen
; services and the menu-button check of bank 0x02: none draws or changes a
; screen. The status-bar sprites leave SVBK 4, as the real ones do; the
; services take C = L as the real entry does and leave SVBK 4, as the
; services that work in WRAM bank 4 do. The close request only steps the
; runner on: no sound, no fade.
    .include "shared_names.inc"
    .bank $02

    .org $40EE
; One frame of the menu state machine.
func_02_40ee:
    ret

    .org $4C97
; The status-bar sprites.
func_02_4c97:
    ld a, 4
    ldh [$70], a
    ret

    .org $4ED7
; The services' entry, whose second byte is where the home bank calls.
func_02_4ed7:
    nop

    .org $4ED8
; Service H with argument L.
screen_service:
    ld c, l
    ld a, 4
    ldh [$70], a
    ret

    .org $4F7B
; The close request of a subscreen: the runner's next step.
func_02_4f7b:
    ld hl, subscreen_state
    inc [hl]
    ret

    .org $4F90
; The menu-button check of the play screen.
func_02_4f90:
    ret

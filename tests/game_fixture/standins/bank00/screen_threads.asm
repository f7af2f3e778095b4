; Stand-ins for the menu thread and the bank-02 screen services: no menu
; runs and the status bar is neither set up, refreshed, hidden nor shown.
    .include "shared_names.inc"
    .bank 0

; The menu thread: screen_state to screen_vars + 13 cleared, then a frame's
; wait after another, never ending.
    .org $19DD
func_19dd:
    ld hl, screen_state
    ld b, 16
    call $044B              ; clear B bytes at HL
.frame:
    call $08DA              ; wait one frame
    jr .frame
    .assert $ <= $19F4

; Screen service 0 with A (the status-bar set-up).
    .org $1A5E
func_1a5e:
    ret

; Screen service 1 (the status-bar refresh).
    .org $1A62
func_1a62:
    ret

; Screen service 2 (the status bar hidden).
    .org $1A66
func_1a66:
    ret

; Screen service 3 (the status bar shown again).
    .org $1A6A
func_1a6a:
    ret

; Stand-ins for the bank-02 screen services: the status bar is neither
; set up, refreshed, hidden nor shown, and the play screen is neither saved
; nor restored; A comes back as the caller's SVBK, as after a real service.
    .bank 0

    .org $1A5E
func_1a5e:
    ldh a, [$70]
    ret
    .org $1A62
func_1a62:
    ldh a, [$70]
    ret
    .org $1A66
func_1a66:
    ldh a, [$70]
    ret
    .org $1A6A
func_1a6a:
    ldh a, [$70]
    ret
    .org $1A6E
func_1a6e:
    ldh a, [$70]
    ret
    .org $1A72
func_1a72:
    ldh a, [$70]
    ret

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

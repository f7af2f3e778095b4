; The refresh of background-map row 3 that the shopkeepers run first in
; each frame: once an article has written its price into the row of the
; map buffer (bit 2 of items_disabled), graphics copy group 0x11 copies the
; row to the screen. A screen transition of kind 2 defers it.
    .include "shared_names.inc"
    .bank $08

    .org $479A
func_08_479a:
    ld a, [screen_transition]
    cp 2
    ret z
    ld hl, items_disabled
    bit 2, [hl]
    ret z
    res 2, [hl]
    push de
    ld a, $11
    call func_05b6
    pop de
    ret
    .assert $ == $47B0

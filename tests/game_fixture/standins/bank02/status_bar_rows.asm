; Stand-ins for the hearts of a file's details, the status bar's health
; containers and its layout check. The hearts and the containers draw
; nothing. The check computes the layout value and, when
; bit 0 of hud_refresh_flags is set or the value is new, stores it and asks
; for a full redraw, as the real one does; it loads no layout group and
; leaves the decoded slots as they are.
    .include "shared_names.inc"
    .bank $02

    .org $53FE
; The hearts: C shown, B the maximum, from HL.
func_02_53fe:
    ret

    .org $5405
; The health containers.
func_02_5405:
    ret

    .org $54A2
; The layout check.
func_02_54a2:
    ld b, $10
    ld a, [player_health_max]
    cp $39
    jr c, .item
    set 0, b
.item:
    ld a, [item_list]
    cp $0C
    jr nz, .compare
    set 7, b
.compare:
    ld hl, hud_refresh_flags
    bit 0, [hl]
    ld a, b
    jr nz, .reload
    ld hl, hud_layout
    cp [hl]
    ret z
.reload:
    ld [hud_layout], a
    ld a, $FF
    ld [hud_refresh_flags], a
    ret
    .assert $ <= $54D8

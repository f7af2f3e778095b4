; Stand-ins for the equipped item's mark.
    .include "shared_names.inc"
    .bank 0

; Bit 6 of equipped_item set; HL and the flags kept.
    .org $2372
func_2372:
    push hl
    ld hl, equipped_item
    set 6, [hl]
    pop hl
    ret
    .assert $ <= $237A

; Bit 6 of equipped_item cleared unless it is 0xFF (Z then); HL kept. A is
; the new value, not the old one.
    .org $237A
func_237a:
    ld a, [equipped_item]
    cp $FF
    ret z
    res 6, a
    ld [equipped_item], a
    ret
    .assert $ <= $2387

; The inventory as the exchange screen sees it: no step runs; a slot text
; is noted as shown unless it is the one shown, and then its box opens
; (slot_text_box, a mark and no more).
    .bank $02

    .org $54D8
; The inventory.
func_02_54d8:
    ret
slot_text_box:
    ret
    .assert $ <= $54EF

    .org $5500
; A = text code.
func_02_5500:
    ld hl, $CBBB
    cp [hl]
    ret z
    ld [hl], a
    jp slot_text_box
    .assert $ <= $5529

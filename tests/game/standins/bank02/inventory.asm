; Stand-ins for the inventory subscreen: no step runs; a slot text is only
; noted as shown, no box opens.
    .bank $02

    .org $54D8
; The inventory.
func_02_54d8:
    ret

    .org $5500
; A = text code: noted in subscreen_text_shown unless it is the one shown.
func_02_5500:
    ld hl, $CBBB
    cp [hl]
    ret z
    ld [hl], a
    ret

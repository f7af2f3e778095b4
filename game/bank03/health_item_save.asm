; The pair that puts the player's health and first two items aside for the
; cutscene of 03:5E7F and gives them back at its end. The six scene sprite
; lists before them (03:6472-03:66DB) are data this listing does not hold.
    .include "shared_names.inc"
    .bank 3

; Health 4; items 0 and 1 put aside; the equipped item marked.
    .org $66DC
func_03_66dc:
    ld hl, item_list
    ld a, [hl+]
    ld b, [hl]
    ld l, low(player_health)   ; the same page
    ld [hl], 4
    ld hl, item_list_save
    ld [hl+], a
    ld [hl], b
    jp func_2372            ; bit 6 of equipped_item
    .assert $ == $66ED

; Full health; items 0 and 1 as they were put aside (whatever the two bytes
; hold, also without the call before); the mark off.
func_03_66ed:
    ld hl, player_health_max
    ld a, [hl-]
    ld [hl], a
    ld hl, item_list_save
    ld a, [hl+]
    ld b, [hl]
    ld hl, item_list
    ld [hl+], a
    ld [hl], b
    .inside $66FE           ; the high byte of this jump begins the translation of 66FF
    jp func_237a
    .assert $ == $66FF

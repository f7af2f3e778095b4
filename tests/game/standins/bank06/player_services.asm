; Stand-ins for the player services of bank 0x06: the form check gives B =
; its setting (func_06_460c.form); the pending damage of a player record
; (page D): the equipped item's adjustment changes nothing; applying it adds
; damage_taken to health and clears it (player_health and the defeat are
; left out).
    .include "shared_names.inc"
    .bank 6

    .org $460C
func_06_460c:
    ld a, [.form]
    ld b, a
    ret
.form:
    .db 0

    .org $4644
func_06_4644:
    ret
    .org $4647
.adjusted:
    ret

    .org $4691
func_06_4691:
    ret
    .org $469A
.applied:
    ld h, d
    ld l, player_object + obj_damage_taken
    ld a, [hl]
    ld [hl], 0
    ld l, player_object + obj_health
    add a, [hl]
    ld [hl], a
    ret

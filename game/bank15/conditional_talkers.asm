; Ids 0xD8 and 0xDB: talkers that exist only in the variant game and only once
; a point of the story is reached; otherwise they delete themselves in their
; first frame. Both hand everything to the shared flag-and-message script at
; 0B:5779, which picks its texts, flag and code service by local_3e. D = the
; record's page, as the class-40 runner enters it.
    .include "shared_names.inc"
    .bank $15

TALKER_SCRIPT = $5779           ; bank 0x0B

; Id 0xD8: selector 1, once game flag 0x18 is set.
    .org $65D2
conditional_talkers_d8:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_65da, func_15_65f8

    .assert $ == $65DA
func_15_65da:
    call func_196b
    jp z, func_3ad9
    ld a, $18
    call func_30c7
    jp z, func_3ad9
    call func_15e9
    call func_239b
    ld l, scripted_object + obj_local_3e
    ld [hl], 1
    ld hl, TALKER_SCRIPT
    call func_24fe
    .assert $ == $65F8
; The script runs already in the frame of the set-up.
func_15_65f8:
    call func_250c
    jp func_2686

    .assert $ == $65FE
; Id 0xDB: selector 5, 6 or 9 by sub_id, each behind its own condition.
func_15_65fe:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_15_6606, func_15_665c

    .assert $ == $6606
func_15_6606:
    call func_239b
    call func_196b
    jp z, func_3ad9
    call func_15_662f
    jp z, func_3ad9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, conditional_talkers_selectors
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_3e
    ld [de], a
    ld hl, TALKER_SCRIPT
    call func_24fe
    call func_15e9
    jp func_1e03

    .assert $ == $662C
conditional_talkers_selectors:
    .db $05, $06, $09

    .assert $ == $662F
; NZ when the condition of the record's sub_id holds.
func_15_662f:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_15_6639, func_15_663f, func_15_6649

    .assert $ == $6639
func_15_6639:
    ld a, $2D
    call func_30c7
    ret

    .assert $ == $663F
; Room 0x81 of map group 0 has its bit 7.
func_15_663f:
    ld a, 0
    ld b, $81
    call func_1963
    bit 7, a
    ret

    .assert $ == $6649
; Item 0x40 owned at a value of 2 or more: its highest set bit above bit 0.
func_15_6649:
    ld a, $40
    call func_1717
    jr nc, .no
    call func_01ea
    and a
    jr z, .no
    ld a, 1
    and a
    ret
.no:
    xor a
    ret

    .assert $ == $665C
; Only the first talker turns to face the character.
func_15_665c:
    call func_250c
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_2646
    jp func_2686
    .assert $ == $6669, "the talkers run into the room-logic handler"

; Small steps several object scripts call (script commands E0 and E1): a
; prize at the controlled character's feet, the character changed or turned,
; a figure for a cutscene, and the test of the five counted items being full.
; They run with D = the calling record's page; registers and flags are lost.
    .include "shared_names.inc"

    .bank $15

; The prize object at the controlled character, its value A; none when no
; record is free. No translation.
    .org $63C1
scene_steps_prize:
    ld b, a
    ld c, $00
    jp func_26fb
    .assert $ == $63C7

; The controlled character becomes id 8. Its sub_id is 8 at once; the id
; itself comes with the player update that takes the request.
func_15_63c7:
    ld a, $08
    call func_2a16
    ld l, player_object + obj_sub_id
    ld [hl], $08
    ret
    .assert $ == $63D1

; The controlled character faces direction A, standing. No translation.
scene_steps_face:
    ld hl, first_character_record + obj_direction
    ld [hl], a
    jp func_29f4
    .assert $ == $63D8

; One figure from the spawn record at 6417, as the group of object 0xC3 is
; made. No translation.
scene_steps_figure:
    ld bc, $6417
    jr func_15_63f5
    .assert $ == $63DD

; The five counts of items 0x20-0x24: local_38 = 1 when all five items are
; owned and every count is at the cap of the capacity level. Nothing is
; written otherwise; the caller starts from 0.
    .org $65A8
scene_steps_full_counts:
    ld l, $20
.owned:
    ld a, l
    call func_1717
    ret nc
    inc l
    ld a, l
    cp $25
    jr nz, .owned
    ld a, [counter_capacity_level]
    add a, low(scene_steps_caps - 1)
    ld l, a
    ld h, high(scene_steps_caps)
    ld b, [hl]
    ld hl, item_20_24_counts
    ld c, $05
.count:
    ld a, [hl+]
    cp b
    ret nz
    dec c
    jr nz, .count
    ld h, d
    ld l, scripted_object + obj_local_38
    ld [hl], $01
    ret
    .assert $ == $65CF

; The cap of each capacity level 1-3, BCD.
scene_steps_caps:
    .db $20, $50, $99
    .assert $ == $65D2

; Id 0x43, the counter that prices what the controlled character carries.
; Talked to, it holds the character and runs a script: with a carried $40
; record, a question about it with its price against the money and
; whether more of its kind can be taken; without one, a short talk by
; whether an id-0x47 record is about. The script's decision in local_3b
; becomes the carried record's state (3 taken, 4 handed back). It keeps
; running while a text box is open.
    .include "shared_names.inc"
    .bank $08

    .org $6D18
func_08_6d18:
    call func_08_479a
    call object43_state
    jp func_2686
    .assert $ == $6D21

object43_state:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6D25
    .dw object43_setup, object43_waiting, object43_script

; The room's entry script by bit 6 of its flag byte; it runs from the next
; frame on.
object43_setup:
    call func_239b
    call func_15e9
    call func_26ac
    ld l, scripted_object + obj_radius_y
    ld [hl], $12
    inc l
    ld [hl], $07
    ld e, scripted_object + obj_local_31
    call func_1af2
    call func_1956
    ld hl, $5F22
    bit 6, a
    jr z, object43_run
    ld hl, $5F50
    jr object43_run
    .assert $ == $6D4F

object43_waiting:
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld a, $81
    ld [freeze_flags], a
    ld a, [carry_state]
    and a
    jr nz, .carrying
    call func_08_4a93
    ld hl, $5F60
    jr z, object43_run
    ld hl, $5F64
    jr object43_run
; The carried record's sub_id S picks the question (S - 7), the price row
; and the rule for taking no more.
.carrying:
    ld a, [first_character_record + obj_related_object2 + 1]
    ld e, scripted_object + obj_local_3c
    ld [de], a
    ld h, a
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ld c, a
    sub 7
    ld e, scripted_object + obj_local_38
    ld [de], a
    ld a, c
    ld hl, shop_price_index_table
    rst $10
    ld a, [hl]
    push bc
    call func_1739
    pop bc
    ld e, scripted_object + obj_local_39
    ld [de], a
    ld [$CBAD], a
    ld a, c
    cp 7
    jr z, .item_2f
    cp 9
    jr z, .item_2f
    cp $0B
    ld a, [item_34_count]
    jr nz, .count
    ld a, [item_0d_count]
.count:
    cp $99
    ld a, 0
    jr c, .full
    inc a
    jr .full
.item_2f:
    ld a, $2F
    call func_1717
    ld a, 0
    rla
.full:
    ld e, scripted_object + obj_local_3a
    ld [de], a
    ld hl, $5F68
    jr object43_run
    .assert $ <= $6DBD

    .org $6DBD
object43_run:
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    jp func_24fe
    .assert $ == $6DC5

; At the script's end the character is let go, and so is the carried
; record once the script has decided on it.
object43_script:
    call func_250c
    ret nc
    xor a
    ld [freeze_flags], a
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    and a
    jr z, .done
    ld c, 4
    cp $FF
    jr z, .refused
    dec c
.refused:
    xor a
    ld [de], a
    ld e, scripted_object + obj_local_3c
    ld a, [de]
    ld h, a
    call held_article_state
    call func_2b8a
.done:
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ret
    .assert $ == $6DEC

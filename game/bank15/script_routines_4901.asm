; Script-called routines of the ring figure, the link exchange talker and
; the record keeper: entered from a script's E0 (E1 for the subscreen, its
; byte in A) with D = the calling record's page; results stay in RAM or in
; that record, since the script interpreter drops A and the flags.
    .include "shared_names.inc"

    .bank $15

; A ring of ring objects around the calling object, with no time limit: they
; stay until ring_stop_request is set.
    .org $4901
script_routines_ring:
    .inside $4903
    call func_2048
    ld a, $FF
    jp func_291f
    .assert $ == $4909

func_15_4909:
    ld a, 1
    ld [ring_stop_request], a
func_15_490e:
    ret
    .assert $ == $490F

; Item $2C at the controlled character. With every record in use nothing
; is made and nothing written (the allocation's failure pointer is E040,
; the echo of the sound driver's C040).
func_15_490f:
    call script_record_or_return
    ld [hl], $60
    inc l
    ld [hl], $2C
    inc l
    ld [hl], 0
    ld a, [first_character_record + obj_y]
    ld l, scripted_object + obj_y
    ld [hl], a
    ld a, [first_character_record + obj_x]
    ld l, scripted_object + obj_x
    ld [hl], a
    ret
    .assert $ == $4927

; The subscreen of kind 4 in mode A, with the play frozen.
func_15_4927:
    ld [menu_variant], a
    ld a, 1
    .inside $492E
    ld [freeze_flags], a
    ld a, 4
    jp func_1a76
    .assert $ == $4934

; The code-entry screen for a code of format 2 (no translation).
script_routines_code_entry:
    ld a, 2
    .inside $4937
    jp func_1a0a
    .assert $ == $4939

; Game flag $31, then code service 0 with C = 2: the format-2 code built.
script_routines_code_build:
    ld a, $31
    call func_30cd
func_15_493e:
    ld bc, $0002
    .inside $4943
    jp func_19f4
    .assert $ == $4944

; The calling object goes to state 5, which runs the exchange itself; the
; saved game gets its identity, the link waits idle for the other side, and
; the choice just made picks the step and the text.
script_routines_link_prepare:
    .inside $4945
    ld e, scripted_object + obj_state
    .inside $4947
    ld a, 5
    ld [de], a
    inc e
    xor a
    ld [de], a
func_15_494c:
    ld b, 3
    call func_19f4
    call func_0c61
    .inside $4956
    ld a, [text_choice_result]
    ld e, scripted_object + obj_local_39
    ld [de], a
    ld bc, $300E
    and a
    jr z, func_15_4964.text
    .assert $ == $4960
func_15_4960:
    ld e, scripted_object + obj_sub_state
    ld a, 3
func_15_4964:
    ld [de], a
    .inside $4966
    ld bc, $3028
.text:
    jp func_184b
    .assert $ == $496B

; The first of the three gifts whose flag is set and not yet given: its
; value (n + $34) in local_3a and n in local_3b; 3 when there is none.
func_15_496b:
    ld a, 0
    call func_15_498d
    jr nz, func_15_4977.found
    ld a, 1
    call func_15_498d
func_15_4977:
    jr nz, func_15_4977.found
    ld a, 2
    call func_15_498d
    jr nz, func_15_4977.found
    ld a, 3
    jr func_15_4987.number
.found:
    ld e, scripted_object + obj_local_3a
    ld [de], a
func_15_4987:
    sub $34
.number:
    .inside $498A
    ld e, scripted_object + obj_local_3b
    ld [de], a
    ret
    .assert $ == $498D

; Gift n (A) is due when game flag n is set and its partner n + 4 is not;
; the partner is set then. NZ with A = n + $34 when due, else Z and A = 0.
func_15_498d:
    ld c, a
    .inside $4990
    call func_30c7
    ret z
    ld a, c
    add 4
    call func_30c7
    jr nz, .given
    ld a, c
    add 4
    call func_30cd
    ld a, c
    add $34
    ret
.given:
    xor a
    ret
    .assert $ == $49A6

; The gift objects: an item pickup at the controlled character whose item
; parameter is 0 (none), $38, or local_3a of the calling record. The first
; two have no translation.
script_routines_gift_plain:
    ld a, 0
    jr script_routines_gift
script_routines_gift_38:
    .inside $49AB
    ld a, $38
    .inside $49AD
    jr script_routines_gift
script_routines_gift_kept:
    ld e, scripted_object + obj_local_3a
    ld a, [de]
script_routines_gift:
    ld b, a
    ld c, 0
    jp func_26fb
    .assert $ == $49B7

; The record keeper's reset before the game is saved: the defeat counter
; cleared, the profile marked, game flag $28 set.
func_15_49b7:
    xor a
    ld [enemy_defeat_counter], a
    inc a
    ld [profile_link_flag], a
    ld a, $28
    jp func_30cd
    .assert $ == $49C4

    .org $7F40
; A class-0x40 record (Z, HL at its id), or, with none free, back to the
; script at once.
script_record_or_return:
    call func_3ac6
    ret z
    add sp, 2
    ret
    .assert $ <= $7F48

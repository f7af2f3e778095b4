; The one-instruction helpers on fixed fields of page D's class-0x00 or
; scripted record (whatever active_object_class holds), and the suspension
; mark of equipped_item (0xFF = none).
    .include "shared_names.inc"
    .bank 0

; Z when item A is equipped (A - equipped_item: carry when A is lower). A,
; BC, DE, HL kept.
    .org $236B
func_236b:
    push hl
    ld hl, equipped_item
    cp [hl]
    pop hl
    ret
    .assert $ == $2372

; Suspend the equipped item (bit 6), also 0xFF. Registers and flags kept.
func_2372:
    push hl
    ld hl, equipped_item
    set 6, [hl]
    pop hl
    ret
    .assert $ == $237A

; Lift the suspension, except for 0xFF: A = equipped_item as it was, Z when
; 0xFF. BC, DE, HL kept.
func_237a:
    push hl
    ld hl, equipped_item
    ld a, [hl]
    cp $FF
    jr z, .none
    res 6, [hl]
.none:
    pop hl
    ret

; Count down the scripted record's counter: Z at 0; HL = it.
    .assert $ == $2387
func_2387:
    ld h, d
    ld l, scripted_object + obj_counter
    dec [hl]
    ret

; Count down the scripted record's counter2: Z at 0; HL = it.
    .assert $ == $238C
func_238c:
    ld h, d
    ld l, scripted_object + obj_counter2
    dec [hl]
    ret

; Count down the class-0x00 record's counter: Z at 0; HL = it.
    .assert $ == $2391
func_2391:
    ld h, d
    ld l, player_object + obj_counter
    dec [hl]
    ret

; Count down the class-0x00 record's counter2: Z at 0; HL = it.
    .assert $ == $2396
func_2396:
    ld h, d
    ld l, player_object + obj_counter2
    dec [hl]
    ret

; Count up the scripted record's state: Z at 0; HL = it.
    .assert $ == $239B
func_239b:
    ld h, d
    ld l, scripted_object + obj_state
    inc [hl]
    ret

; Count up the scripted record's sub_state: Z at 0; HL = it.
    .assert $ == $23A0
func_23a0:
    ld h, d
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ret

; Count up the class-0x00 record's state: Z at 0; HL = it.
    .assert $ == $23A5
func_23a5:
    ld h, d
    ld l, player_object + obj_state
    inc [hl]
    ret

; Count up the class-0x00 record's sub_state: Z at 0; HL = it.
    .assert $ == $23AA
func_23aa:
    ld h, d
    ld l, player_object + obj_sub_state
    inc [hl]
    ret

; Compare A against the scripted record's state: Z if equal, carry if A
; is lower; HL = it.
    .assert $ == $23AF
func_23af:
    ld h, d
    ld l, scripted_object + obj_state
    cp [hl]
    ret

; Compare A against the scripted record's sub_state: Z if equal, carry if A
; is lower; HL = it.
    .assert $ == $23B4
func_23b4:
    ld h, d
    ld l, scripted_object + obj_sub_state
    cp [hl]
    ret

; A = the scripted record's state, Z when 0; E = 0x44.
func_23b9:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    ret

; A = the scripted record's sub_state, Z when 0; E = 0x45.
func_23be:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    ret
    .assert $ == $23C3, "the state helpers run into the ground tile lists"

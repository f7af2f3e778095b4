; Services on the controlled character's record at 0xD000: landing it,
; requests of its states and id, pending damage through bank 0x05, the
; pushing test, turning toward the d-pad, back to the saved place, the
; collision reset, and the countdown with its pulse every eighth call.
    .include "shared_names.inc"
    .bank 0

; Land the record 0xD000 (no height, no vertical speed, not airborne) and,
; for id 0, start its animation 0x10; nothing while page D1 is the
; controlled one. DE kept.
    .org $29D3
func_29d3:
    ld a, [controlled_object_page]
    rrca
    ret c
    push de
    xor a
    ld [player_airborne], a
    ld hl, first_character_record + obj_z_fraction
    ld [hl+], a
    ld [hl+], a
    ld l, player_object + obj_speed_z
    ld [hl+], a
    ld [hl], a
    ld l, player_object + obj_id
    ld a, [hl]
    and a
    jr nz, .done
    ld d, h
    ld a, $10
    call func_2a51
.done:
    pop de
    ret
    .assert $ == $29F4

; Request state 8 with argument 0: A = 0, Z; HL kept.
func_29f4:
    xor a
    .assert $ == $29F5
; Request state 8 with argument A. A, flags and HL kept.
func_29f5:
    push hl
    ld hl, player_state_request_args
    ld [hl-], a
    ld [hl], $08
    pop hl
    ret
    .assert $ == $29FE

; Apply the damage pending in the record 0xD000 (05:422E, which reaches the
; interpreted damage routine of bank 0x06). DE kept.
func_29fe:
    push de
    ldh a, [rom_bank_shadow]
    push af
    ld d, high(first_character_record)
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_05_422e
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop de
    ret
    .assert $ == $2A16

; Request id A for the record 0xD000 (taken at its next update) and clear
; its sub_id, param, state and sub_state. A = 0, Z, HL = 0xD006.
func_2a16:
    or $80
    ld [player_id_request], a
    ld hl, first_character_record + obj_sub_id
    jr func_2a20.clear
    .assert $ == $2A20
; The same with id A at once.
func_2a20:
    ld hl, first_character_record + obj_id
    ld [hl+], a
.clear:
    xor a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ret
    .assert $ == $2A2A

; Request state 2 with the variant 2. A = 2 OR D.
func_2a2a:
    ld a, $02
    ld [player_state_request], a
    ld a, $02
    ld [player_state_request_args + 1], a
    or d
    ret
    .assert $ == $2A36

; Carry and A = the d-pad bit when the character is blocked on the side it
; faces and that direction is held; else A = 0, Z. HL kept.
    .org $2A80
func_2a80:
    push hl
    ld a, [first_character_record + obj_direction]
    ld hl, push_direction_masks
    rst $18
    ld a, [first_character_record + obj_local_33]
    and [hl]
    cp [hl]
    jr nz, .no
    inc hl
    ld a, [player_input_held]
    and [hl]
    jr z, .no
    pop hl
    scf
    ret
.no:
    xor a
    pop hl
    ret
    .assert $ == $2A9C

; By direction: the wall probes of that side in local_33, the d-pad bit.
push_direction_masks:
    .db $C0, $40, $03, $10, $30, $80, $0C, $20

; Turn the record 0xD100 toward the d-pad, as func_2aab does 0xD000.
func_2aa4:
    push bc
    push hl
    ld hl, second_character_record + obj_direction
    jr func_2aab.turn
    .assert $ == $2AAB
; Turn the record 0xD000 toward the d-pad: a straight direction is taken;
; a diagonal only when the facing is neither of its two parts, and then
; its counter-clockwise part. A = the direction, carry when it changed.
; BC, HL kept.
func_2aab:
    push bc
    push hl
    ld hl, first_character_record + obj_direction
.turn:
    ld b, [hl]
    ld a, [player_input_angle]
    cp $FF
    jr z, .keep
    and $1C
    rrca
    rrca
    rra                     ; m, and carry for a diagonal
    ld c, a
    jr nc, .straight
    sub b
    inc a
    and $02
    jr z, .keep             ; the facing is m or m + 1
.straight:
    ld a, c
    cp b
    jr z, .keep
    ld [hl], a
    ld b, a
    scf
.keep:
    ld a, b
    pop hl
    pop bc
    ret
    .assert $ == $2AD1

; The record of page D back at player_position_copy, not moving, height 0,
; no knock-back; the trail starts again. A = 0.
func_2ad1:
    ld hl, player_position_copy
    ld e, player_object + obj_y
    ld a, [hl+]
    ld [de], a
    inc e
    inc e
    ld a, [hl+]
    ld [de], a              ; x
    xor a
    inc e
    ld [de], a              ; z_fraction
    inc e
    ld [de], a              ; z
    ld e, player_object + obj_knockback_counter
    ld [de], a
    dec a
    ld [trail_ring_index], a
    ld e, player_object + obj_angle
    ld [de], a
    ld a, [hl]
    dec e
    ld [de], a              ; direction
    xor a
    ret
    .assert $ == $2AF0

; The collision fields of the record 0xD000 cleared and its attributes its
; own again; health stays. A = 0.
func_2af0:
    ld hl, first_character_record + obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    xor a
    ld l, player_object + obj_collision_flags
    ld [hl+], a
    ld [hl], a              ; damage_taken
    ld l, player_object + obj_damage
    ld [hl+], a
    inc l
    ld [hl+], a             ; collision_result
    ld [hl+], a             ; invincible_counter
    ld [hl+], a             ; knockback_angle
    ld [hl+], a             ; knockback_counter
    ld [hl], a              ; freeze_counter
    ret
    .assert $ == $2B04

; Count event_countdown down by 2 (by 1 with item 0x11 equipped) and set
; its pulse (bit 15) when the count passes a multiple of 16 (8), not by the
; call that ends it. HL = 0xCC86.
func_2b04:
    ld hl, event_countdown + 1
    res 7, [hl]
    dec l
    ld bc, $0007            ; B: the pulse; C: the mask
    ld a, $11
    call func_236b
    jr z, .once
    ld c, $0F
    call func_0237
    ret z
    ld a, [hl]
    and c
    jr nz, .once
    ld b, $80
.once:
    call func_0237
    ret z
    ld a, [hl]
    and c
    jr nz, .pulse
    ld b, $80
.pulse:
    inc l
    ld a, [hl]
    or b
    ld [hl-], a
    ret
    .assert $ == $2B2F

; Z when event_countdown is 0; A = its high byte (bit 7 the pulse). HL =
; 0xCC86.
func_2b2f:
    ld hl, event_countdown
    ld a, [hl+]
    or [hl]
    ld a, [hl-]
    ret
    .assert $ == $2B36

; Whether the controlled character at 0xD000 is free to act on or be acted
; on; the collision pass of bank 0x07 once a game-play frame, except under
; a text box; and the search of a key in a zero-ended byte list, chosen
; first by map_group or room_type from a table of list words.
    .include "shared_names.inc"
    .bank 0

; Ready, and of id 0: carry. Else A = 0, Z, no carry.
    .org $1CDE
func_1cde:
    ld a, [first_character_record + obj_id]
    and a
    jr z, func_1ce6
    xor a
    ret
    .assert $ == $1CE6
; Ready: no collision, invincibility or knock-back running, and as
; func_1cf0. HL = 0xD02D.
func_1ce6:
    ld hl, first_character_record + obj_collision_result
    ld a, [hl+]
    or [hl]
    inc l
    inc l
    or [hl]
    jr nz, func_1cf0.not_ready
    .assert $ == $1CF0
; Ready: taking part in the collision pass, not defeated, interaction
; allowed, no cutscene, and neither frame status nor airborne bit 7 set.
; HL kept.
func_1cf0:
    ld a, [first_character_record + obj_collision_flags]
    rla
    jr nc, .not_ready
    ld a, [player_defeated]
    and a
    jr nz, .not_ready
    ld a, [interaction_disable]
    and a
    jr nz, .not_ready
    ld a, [cutscene_active]
    and a
    jr nz, .not_ready
    ld a, [player_frame_status]
    rla
    jr c, .not_ready
    ld a, [player_airborne]
    rla
    jr c, .not_ready
    scf
    ret
.not_ready:
    xor a
    ret
    .assert $ == $1D18

; The collision pass of bank 0x07, skipped (its caller too) while a text
; box is open. The caller's bank comes back; no register is kept.
    .org $1DA5
func_1da5:
    call func_1832
    ldh a, [rom_bank_shadow]
    push af
    ld a, $07
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_07_41b9       ; the collision pass
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1DBC

; Key A in the list that word map_group of the table at HL names.
    .org $1DCD
func_1dcd:
    ld e, a
    ld a, [map_group]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $1DD5
; Key E in the byte list at HL: carry (and Z), A = E, HL after it. The end
; byte 0: no carry, Z, A = 0, HL after it (where the next list may start).
; BC, DE kept.
func_1dd5:
    ld a, [hl+]
    and a
    ret z
    cp e
    jr nz, func_1dd5
    scf
    ret
    .assert $ == $1DDD

; Key A in the list that word room_type of the table at HL names.
    .org $1DE7
func_1de7:
    ld e, a
    .assert $ == $1DE8
; Key E in the list that word room_type of the table at HL names.
func_1de8:
    ld a, [room_type]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jr func_1dd5
    .assert $ == $1DF1

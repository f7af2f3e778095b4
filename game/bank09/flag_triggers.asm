; Id 0x6B's triggers on game flags (sub_ids 0x12, 0x13, 0x15, 0x1E): each
; tests its flags while its room is shown and does one thing.
    .include "shared_names.inc"
    .bank $09

    .org $6518
; Scene 0x14, unless flag 0x1D or 0x1F says it has been: the character is
; held at once, the scene asked for once the room is in play.
func_09_6518:
    ld a, $1D
    call func_30c7
    jp nz, func_3ad9
    ld a, $1F
    call func_30c7
    jp nz, func_3ad9
    ld a, 1
    ld [freeze_flags], a
    ld [cutscene_active], a
    call func_268f
    ld a, $14
    ld [cutscene_request], a
    xor a
    ld [first_character_record + obj_direction], a
    call func_2b8a
    call func_2b57
    jp func_3ad9
    .assert $ == $6545

; Flag 0x22 without 0x23: the second character enters the next room.
func_09_6545:
    ld a, $22
    call func_30c7
    ret z
    ld a, $23
    call func_30c7
    ret nz
    ld a, $80
    ld [second_character_state], a
    jp func_3ad9
    .assert $ == $6559

    .org $657C
; Object 0x5E here while flag 0x17 is set; gone either way.
func_09_657c:
    ld a, $17
    call func_30c7
    jp z, func_3ad9
    ld b, $5E
    call func_24af
    jp func_3ad9
    .assert $ == $658C

    .org $6677
; Flag 0x24 taken once: the character held for 60 frames, counting this
; one, then text 0x501B.
func_09_6677:
    call func_23b9
    jr nz, func_09_6691
    ld a, $24
    call func_30c7
    jp z, func_3ad9
    ld a, $24
    call func_30d3
    call func_239b
    ld e, scripted_object + obj_counter
    ld a, $3C
    ld [de], a
    .assert $ == $6691
func_09_6691:
    ld a, 1
    ld [freeze_flags], a
    call func_2387
    ret nz
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld bc, $501B
    call func_184b
    jp func_3ad9
    .assert $ == $66AA

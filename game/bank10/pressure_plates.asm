; Pressure plates (id 0x09): an unseen record on a cell showing tile 0x0C
; (up) or 0x0D (down). Going down sets bit param of room_event_bits. sub_id
; bit 7: momentary (comes up when nothing presses it), else one-shot (the
; record goes with its first press).
    .include "shared_names.inc"

    .bank $10

    .org $477C
func_10_477c:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    call z, func_10_4829
    ld a, [room_event_pending]
    and a
    ret nz
    ; The character in the air above the plate freezes it for the run.
    ld hl, first_character_record
    call func_1d18
    jr nc, .not_character
    ld a, [first_character_record + obj_z]
    and a
    ret nz
    jr .pressed
.not_character:
    ld hl, $DD00
    call func_1d18
    jr c, .pressed
    call func_1432
    cp $0C
    jr z, .shown
    cp $0D
    jr nz, .covered
.shown:
    call func_10_40a7
    ret nz
    ld e, secondary_object + obj_local_30
    ld a, [de]
    rrca
    ret nc
    xor a
    ld [de], a
    call func_2054
    ld c, a
    ld a, $0C
    call func_3a52
    call .event_bit
    call func_0218
    jr .sound
.covered:
    ; Down under a cover with no tile change; the copy remembers it down,
    ; so the cell shows 0x0D when the cover leaves.
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rla
    jr nc, .one_shot
    ld e, secondary_object + obj_local_30
    ld a, [de]
    rrca
    ret c
    ld e, secondary_object + obj_counter
    ld a, $1C
    ld [de], a
    call func_2054
    ld c, a
    ld b, $0D
    call func_1414
    jr .down
.one_shot:
    call func_10_4817
    jp func_3eba
.pressed:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rla
    jr nc, .one_shot
.unless_down:
    ld e, secondary_object + obj_local_30
    ld a, [de]
    and a
    ret nz
    call func_2054
    ld c, a
    ld a, $0D
    call func_3a52
.down:
    call .event_bit
    call func_020e
    ld e, secondary_object + obj_local_30
    ld a, 1
    ld [de], a
.sound:
    ld a, $87
    jp func_0c74
.event_bit:
    ld e, secondary_object + obj_param
    ld a, [de]
    ld hl, room_event_bits
    ret
    .assert $ <= $4817

    .org $4817
; The press of a one-shot plate; the caller deletes the record.
func_10_4817:
    call func_2054
    ld c, a
    ld b, $0D
    call func_1414
    call func_1432
    cp $0C
    jr z, func_10_477c.unless_down
    jr func_10_477c.down
    .assert $ == $4829

; First run (A = 0, DE = the state field).
func_10_4829:
    inc a
    ld [de], a
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and 7
    inc e
    ld [de], a
    ret
    .assert $ == $4833

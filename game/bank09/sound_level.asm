; Id 0x85: an invisible controller of one room: a sound started once, and
; the driver's volume level by which half of the room the player is in.
    .include "shared_names.inc"
    .bank $09

    .org $7C1F
func_09_7c1f:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7C23
    .dw .start, .running
    .assert $ == $7C27
; Not once room 0x98's event has happened; the sound only on the first
; visit that finds room_vars + 0x17 clear.
.start:
    call func_239b
    ld a, $98
    call func_1959
    bit 6, a
    jp nz, func_3ad9
    ld hl, room_vars + $17
    ld a, [hl]
    and a
    ret nz
    ld a, 1
    ld [hl], a
    ld [cutscene_active], a
    ld a, $08
    call func_0c74
; Level 1 left of x 0x70, 2 from there; asked for only on a change.
.running:
    ld a, [first_character_record + obj_x]
    cp $70
    ld a, 2
    sbc 0
    ld h, d
    ld l, scripted_object + obj_local_37
    cp [hl]
    ret z
    ld [hl], a
    jp func_0c89
    .assert $ <= $7C57

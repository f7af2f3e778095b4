; Recorded input for scripted scenes: a list of records [count low][count
; high][input], the count in frames (0 counts as 1), ended by a count with
; bit 15 set and no input byte; the controlled character takes its held
; buttons from here once a frame while input_playback_mode is 1. Beside
; it: the d-pad bits of the input angle and two small setters.
    .include "shared_names.inc"
    .bank 0

; A = the d-pad bits of player_input_angle (0 with Z for none). HL kept.
    .org $2949
func_2949:
    ld a, [player_input_angle]
    add a, a
    jr c, .none
    add a, a
    swap a                  ; angle / 4
    push hl
    ld hl, angle_to_dpad_table
    rst $10
    ld a, [hl]
    pop hl
    ret
.none:
    xor a
    ret
    .assert $ == $295C

; By angle / 4: up, up-right, right, down-right, down, down-left, left,
; up-left.
angle_to_dpad_table:
    .db $40, $50, $10, $90, $80, $A0, $20, $60
    .assert $ == $2964

; Play the list at A:HL from its first record on. A = 0, Z, HL = 0xCC87,
; DE = 0xCBC3.
func_2964:
    ld de, input_playback_pointer
    ld [de], a
    inc e
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld e, low(input_playback_timer + 1)
    xor a
    ld [de], a
    dec e
    ld [de], a
    dec e
    inc a
    ld [de], a              ; input_playback_mode = 1
    jr func_29cc
    .assert $ <= $297A

; One frame of playback: A = the buttons held this frame. The next record
; is read when the current one's time is up; after the end record the last
; input repeats and the mode reads 0xFF. During a palette fade nothing
; counts and A = palette_fade_kind.
    .org $297A
func_297a:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [input_playback_mode]
    rla
    jr c, .value            ; the list has ended
    ld hl, input_playback_timer
    call func_0237
    jr nz, .value
    ldh a, [rom_bank_shadow]
    push af
    ld hl, input_playback_pointer
    ld a, [hl+]
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld [input_playback_timer], a
    ld a, [hl+]
    ld [input_playback_timer + 1], a
    bit 7, a
    jr z, .input
    ld a, $FF
    ld [input_playback_mode], a
    jr .restore
.input:
    ld a, [hl+]
    ld [input_playback_value], a
.restore:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, l
    ld [input_playback_pointer + 1], a
    ld a, h
    ld [input_playback_pointer + 2], a
.value:
    ld a, [input_playback_value]
    ret
    .assert $ == $29C5

; state = A, sub_state = 0 of the class-0x00 record of page D. HL = D:0x05.
func_29c5:
    ld h, d
    ld l, player_object + obj_state
    ld [hl+], a
    ld [hl], $00
    ret
    .assert $ == $29CC

; event_countdown = 0. A = 0, Z, HL = 0xCC87.
func_29cc:
    xor a
    ld hl, event_countdown
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $29D3

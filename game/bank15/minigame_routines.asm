; Routines the minigame hosts' scripts call (script commands E0 and E1): the
; timed defeat challenge, the guessing game, the host that plays in its own
; room and the timed fetch run. They run with D = the calling record's page
; and return to the script interpreter, which reloads D; registers and flags
; are lost, and every answer is left in the record or in RAM.
    .include "shared_names.inc"

    .bank $15

; The event timer into the text box's two numbers: seconds in the second,
; minutes in the first, both still BCD. The frames are not shown. The host
; of the challenge far-calls it too.
    .org $6430
func_15_6430:
    ld a, [event_timer_bcd + 1]
    ld hl, text_number_2
    ld [hl+], a
    ld [hl], $00
    ld a, [event_timer_bcd + 2]
    ld l, low(text_number)
    ld [hl+], a
    ld [hl], $00
    ret
    .assert $ <= $6443

; Start of the challenge: timer 00:00:00, nothing made yet, the first wave
; in the first frame, the controlled side cleared.
    .org $6443
func_15_6443:
    xor a
    ld hl, event_timer_bcd
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld e, scripted_object + obj_local_38
    ld [de], a
    ld e, scripted_object + obj_counter
func_15_644f:
    ld a, $01
    ld [de], a
    jp func_1986
    .assert $ == $6455

; The host hides or shows itself; local_3b tells its handler not to turn it
; while hidden.
func_15_6455:
    ld e, scripted_object + obj_local_3b
    ld a, $01
    ld [de], a
    jp func_1e39
    .assert $ == $645D

func_15_645d:
    ld e, scripted_object + obj_local_3b
    xor a
    ld [de], a
    jp func_1e42
    .assert $ == $6464

; Clear the field after the challenge: every creature, player-side record
; and secondary record; the host, a class-40 record, stays. The object
; graphics set is loaded again and the character stands at the bottom,
; facing up.
func_15_6464:
    push de
    call func_3578
    call func_3566
    call func_358a
    pop de
    xor a
    ld [enemy_count], a
    ld a, $01
    ld [object_gfx_load_request], a
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    ld l, player_object + obj_y
    ld [hl], $88
    ld l, player_object + obj_x
    ld [hl], $78
    ld l, player_object + obj_z
    ld [hl], $00
    ret
    .assert $ == $648D

; Eight effect objects round the controlled character.
func_15_648d:
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    ld a, $6E
    jp func_291f
    .assert $ == $649A

; A sparkle 0x84 at the host; none when no record is free.
func_15_649a:
    ld b, $84
    .inside $649E           ; the call's operand
    call func_24af
    ret
    .assert $ == $64A0

; The guess: right (local_3f = 0) when the answer equals the choice index
; XOR 1, so the first choice stands for answer 1.
minigame_judge_guess:
    ld a, [text_choice_result]
    xor $01
    ld h, d
    ld l, scripted_object + obj_local_3c
    cp [hl]
    ld a, $00
    jr z, .store
    inc a
.store:
    ld l, scripted_object + obj_local_3f
    ld [hl], a
    ret
    .assert $ <= $64B3

; A turn of the guessing game: the controlled side cleared, the host hidden.
; This and the showing have no translation.
    .org $64B3
minigame_guess_turn:
    call func_1986
    jp func_1e39
    .assert $ == $64B9

minigame_guess_show:
    jp func_1e42
    .assert $ == $64BC

; The character placed for the guessing game, facing up.
func_15_64bc:
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    ld l, player_object + obj_y
    ld [hl], $5C
    ld l, player_object + obj_x
    ld [hl], $50
    ld l, player_object + obj_z
    ld [hl], $00
    ret
    .assert $ == $64D1

; The character readied for the host's game: nothing in its hands, no
; player-side records, standing, facing up.
func_15_64d1:
    call func_2b57
    call func_2b8a
    call func_3566
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    ret
    .assert $ == $64E3

func_15_64e3:
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    ret
    .assert $ == $64E9

; Talked to during the game: an outcome already there (from an earlier call
; or the handler) stays; else 1 while fewer than three are counted.
func_15_64e9:
    ld h, d
    ld l, scripted_object + obj_local_39
    ld a, [hl]
    and a
    ret nz
    dec l
    ld a, [hl]
    inc l
    cp $03
    ld a, $01
    jr c, .store
    xor a
.store:
    ld [hl], a
    ret
    .assert $ <= $64FE

; Into the game room, map group 4 room 0xF0, at the arrival cell in A. The
; transition written first is replaced by 0 before the request is made.
    .org $64FE
func_15_64fe:
    ld hl, warp_dest_group
    ld [hl], $84
    inc l
    ld [hl], $F0
    inc l
    ld [hl], $0F
    inc l
    ld [hl], a
    dec l
    ld [hl], $00
    ld l, low(warp_pending)
    ld [hl], $03
    ret
    .assert $ <= $6518

; The opening text: group 0x4C, entry 0x25 in the first game (stage 1),
; 0x27 in any other.
    .org $6518
func_15_6518:
    call func_1956
    and $03
    cp $01
    ld a, $25
    jr z, .store
    ld a, $27
.store:
    ld h, d
    ld l, scripted_object + obj_local_32
    ld [hl+], a
    ld [hl], $4C
    ret
    .assert $ <= $652E

; The game over: the freeze lifted, stage 0. Every write of the stage keeps
; bits 7-6 of the room's flag byte and clears bits 5-2.
    .org $652E
func_15_652e:
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    call func_1956
    and $C0
    ld [hl], a
    ret
    .assert $ == $653C

; The stage in A.
func_15_653c:
    ld b, a
    call func_1956
    and $C0
    or b
    ld [hl], a
    ret
    .assert $ == $6545

; The stage into local_3c for the script's branch.
func_15_6545:
    call func_1956
    and $03
    ld e, scripted_object + obj_local_3c
    ld [de], a
    ret
    .assert $ == $654E

; Start of the fetch run: timer 00:00:00, the controlled side cleared.
func_15_654e:
    ld hl, event_timer_bcd
    xor a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    jp func_1986
    .assert $ == $6558

; A new timekeeper may be made.
func_15_6558:
    xor a
    ld [timed_run_latch], a
    ret
    .assert $ == $655D

; The character placed in front of the fetch run's host, facing up.
func_15_655d:
    call func_29f4
    ld hl, first_character_record + obj_direction
    ld [hl], $00
    ld l, player_object + obj_y
    ld [hl], $60
    ld l, player_object + obj_x
    ld [hl], $50
    ld l, player_object + obj_z
    ld [hl], $00
    ret
    .assert $ == $6572

; The run was fast enough with no minutes and at most 30 seconds (BCD): game
; flag 0x2E set, else cleared, so an earlier good run does not count again.
func_15_6572:
    ld hl, event_timer_bcd + 2
    ld a, [hl-]
    and a
    jr nz, .slow
    ld a, [hl]
    cp $31
    jr nc, .slow
    ld a, $2E
    jp func_30cd
.slow:
    ld a, $2E
    jp func_30d3
    .assert $ == $6588

; Back to the start of the course, or to the host, with the sound of the
; change; the first has no translation.
minigame_back_to_course:
    ld hl, minigame_course_start
    call func_1970
    ld a, $8D
    jp func_0c74
    .assert $ == $6593

; Room-change records: group (bit 7: direct), room, transition, arrival
; cell, pending.
minigame_course_start:
    .inside $6597           ; the record's last byte
    .db $87, $E8, $00, $06, $83
    .assert $ == $6598

minigame_back_to_host:
    ld hl, minigame_host_room
    call func_1970
    ld a, $8D
    jp func_0c74
    .assert $ == $65A3

minigame_host_room:
    .inside $65A4           ; inside the record
    .db $83, $B6, $00, $45, $83
    .assert $ == $65A8

; Id 0xCA, the host of the timed wave fight: it talks through its scripts,
; and once they have hidden it and moved it to state 2 it sends twelve
; enemies from the room's corners, at most four alive, against 30 seconds
; of the event timer, then hands over to the result script.
    .include "shared_names.inc"
    .bank $0F

    .org $7945
func_0f_7945:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7949
wave_host_states:
    .dw wave_host_setup, wave_host_talk, wave_host_fight
    .assert $ == $794F

; Only once the story has come this far; a won fight leaves the script
; that no longer offers it.
wave_host_setup:
    ld a, $28
    call func_30c7
    jp z, func_3ad9
    call func_15e9
    call func_239b
    call func_0f_7aa7
    ld a, $4C
    call func_24f5
    ld a, $5A
    call func_30c7
    ld hl, $7BFC
    jr nz, .script
    ld a, $50
    call func_30c7
    ld hl, $7B30
    jr nz, .script
    ld hl, $7B06
.script:
    call func_24fe
    ld a, 2
    call func_25cb
    jp func_2686
    .assert $ <= $7989

    .org $7989
; Hidden by the start sequence, it neither turns nor pushes.
wave_host_talk:
    call func_250c
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    and a
    ret nz
    jp func_2646
    .assert $ == $7994

; The timer moves first, so time is up in fight frame 1800; when both ends
; come in one frame, the time-up wins.
wave_host_fight:
    call func_0f_79df
    call func_2387
    jr nz, .check
    ld [hl], $B4
    call func_0f_7a0d
.check:
    ld a, [event_timer_bcd + 1]
    cp $30
    jr nz, .count
    ld a, [event_timer_bcd + 2]
    and a
    ld a, 1
    jr z, .over
.count:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    cp $0C
    ret nz
    ld a, [enemy_count]
    and a
    ret nz
.over:
    ld e, scripted_object + obj_local_3a
    ld [de], a
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ld e, $15
    ld hl, $6430
    call func_008a
    ld hl, $7B64
    jp func_24fe
    .assert $ <= $79D7

    .org $7A0D
; Up to four alive; more than four alive wraps the count, and only the
; twelve slots end the wave then.
func_0f_7a0d:
    ld hl, enemy_count
    ld a, 4
    sub [hl]
    ret z
    ldh [hram_temp + 3], a
    call func_041a
    and 3
    ld e, scripted_object + obj_local_39
    ld [de], a
    ld a, 1
.enemy:
    ldh [hram_temp + 1], a
    ld e, scripted_object + obj_local_38
    ld a, [de]
    cp $0C
    ret z
    inc a
    ld [de], a
    add a, low(challenge_kind_table - 1)
    ld l, a
    ld h, high(challenge_kind_table)
    ld a, [hl]
    call func_0f_7a49
    ld hl, hram_temp + 3
    ldh a, [hram_temp + 1]
    cp [hl]
    ret z
    inc a
    jr .enemy
    .assert $ == $7A3D

; The enemy kind of spawn slots 1-12.
challenge_kind_table:
    .db 0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7
    .assert $ == $7A49

; A full table loses the enemy but not its slot, and the corner stays.
func_0f_7a49:
    ld c, a
    call func_2e08
    ret nz
    ld a, c
    add a, a
    add a, low(challenge_enemy_table)
    ld c, a
    ld b, high(challenge_enemy_table)
    ld a, [bc]
    ld [hl+], a
    inc c
    ld a, [bc]
    ld [hl], a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    inc a
    and 3
    ld [de], a
    add a, a
    add a, low(challenge_corner_table)
    ld c, a
    ld l, hittable_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc c
    ld l, hittable_object + obj_x
    ld a, [bc]
    ld [hl], a
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $10
    ret z
    jr wave_host_escort
    .assert $ == $7A76

; Id and sub-id of each kind.
challenge_enemy_table:
    .db $10, $01, $20, $00, $48, $00, $48, $01
    .db $40, $01, $40, $02, $0D, $00, $0D, $01
; The corners, y and x: upper left, upper right, lower left, lower right.
challenge_corner_table:
    .db $30, $40, $30, $B0, $80, $40, $80, $B0
    .assert $ == $7A8E

; Every enemy but id 0x10 comes with a scripted id 0x05 at its corner.
wave_host_escort:
    call func_3ac6
    ret nz
    ld [hl], $05
    ld l, scripted_object + obj_x
    ld a, [bc]
    ld [hl], a
    dec c
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ <= $7AA7

    .org $7AA7
; The reward set from item 0x05: its value less one for 1 and 2, else 1
; (the result script has sets 0 and 1 only, so an owned value 0 too).
func_0f_7aa7:
    ld a, $05
    call func_1717
    jr nc, .one
    dec a
    cp 2
    jr c, .store
.one:
    ld a, 1
.store:
    ld e, scripted_object + obj_param
    ld [de], a
    ret
    .assert $ <= $7ABD

; Id 0x6A, the move-copying game: the handler of its four record kinds, the
; set-up that places the master and the nine performers, the master's
; greeting, explanation, prize and exit, and its rounds of play.
    .include "shared_names.inc"
    .bank $09

    .org $5BE6
func_09_5be6:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_09_5bf2, func_09_5c08, func_09_5f3d, func_09_60ae
    .assert $ == $5BF2
func_09_5bf2:
    ld a, 1
    ld [items_disabled], a
    ld hl, room_vars
    ld b, $20
    call func_044b
    ld hl, $7E6C
    call copy_game_place
    jp func_3ad9
    .assert $ == $5C08

func_09_5c08:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, func_09_5e71, copy_master_walk, copy_master_offer
    .dw copy_master_rounds, copy_master_won
    .assert $ == $5C18
.start:
    call func_09_5c21
    ld hl, $6613
    jp func_24fe
    .assert $ == $5C21
; DE addresses state; the enabled byte is left in HL by func_26ac.
func_09_5c21:
    ld a, 1
    ld [de], a
    call func_26ac
    ld l, scripted_object + obj_direction
    ld [hl], 2
    inc l
    ld [hl], $10
    call func_15e9
    jp func_1e03
    .assert $ == $5C34
copy_master_walk:
    ld c, $28
    call func_1f04
    call func_250c
    jp func_25b8
    .assert $ == $5C3F
copy_master_offer:
    call func_25b8
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .offer, func_250c, .play
    .assert $ == $5C4C
; The performers leave their talk at the first order serial.
.offer:
    ld a, 1
    ld [de], a
    ld [copy_game_order_serial], a
    ld a, $50
    ld [copy_game_speed], a
    ld hl, $6634
    jp func_24fe
    .assert $ == $5C5D
.play:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld [de], a
    dec e
    ld a, 4
    ld [de], a
    ld a, 1
    call func_2a16
    jp func_3168
    .assert $ == $5C6F

; The orders of moves 0, 1 and 2 to the performers.
copy_order_clockwise:
    ld a, 1
    ld [copy_game_turn], a
    ld a, 4
    jr copy_order
    .assert $ == $5C78
copy_order_counter:
    ld a, $FF
    ld [copy_game_turn], a
    ld a, 4
    jr copy_order
    .assert $ == $5C81
copy_order_pose:
    ld a, 5
    jr copy_order
    .assert $ <= $5C87
    .org $5C87
copy_order:
    ld [copy_game_order], a
    ld a, 9
    ld [copy_game_move_timer], a
    ld hl, copy_game_order_serial
    inc [hl]
    ret
    .assert $ == $5C94

copy_master_rounds:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, copy_round_start, copy_round_show, copy_round_perform, func_09_5dc1
    .assert $ == $5CA2
.start:
    call func_23a0
    ld a, [copy_game_wins]
    cp 8
    jr c, .level
    ld a, 8
.level:
    ld [copy_game_level], a
    call func_09_5cdd
    ld a, [copy_game_level]
    ld hl, copy_game_rounds_table
    rst $10
    ld b, [hl]
    call func_041a
    and 3
    add a, b
    ld [copy_game_rounds_left], a
    xor a
    ld [copy_game_order], a
    ld [copy_game_rounds_done], a
    ld a, $CC
    call func_0c74
    ld e, scripted_object + obj_counter2
    ld a, $3C
    ld [de], a
    ld a, $22
    jp func_0c74
    .assert $ <= $5CDD

    .org $5CDD
func_09_5cdd:
    ld a, [copy_game_level]
    ld hl, copy_game_level_table
    rst $18
    ld a, [hl+]
    ld [copy_game_speed], a
    ld a, [hl]
    ld [copy_game_beat], a
    ret
    .assert $ == $5CED

; [step speed][frames per move] by level.
copy_game_level_table:
    .db $28, $20,  $32, $1E,  $32, $1C,  $3C, $1A,  $3C, $18,  $46, $16,  $46, $14,  $50, $14
    .db $50, $12,  $5A, $12,  $64, $10,  $64, $10,  $64, $0E,  $78, $0D,  $78, $0C
; Rounds to win by start level.
copy_game_rounds_table:
    .db 9, 9, 10, 12, 14, 16, 18, 20, 24
    .assert $ == $5D14

; Later rounds wait a single frame here.
copy_round_start:
    call func_238c
    ret nz
    ld [hl], 1
    call func_23a0
    ld hl, copy_game_sequence
    call func_09_5ec4
    ld [hl+], a
    call func_09_5ec4
    ld [hl+], a
    call func_09_5ec4
    ld [hl+], a
    ld [hl], 0              ; copy_game_step
    ld a, [copy_game_beat]
    ld e, scripted_object + obj_counter
    ld [de], a
    call func_09_5eb9
    .assert $ == $5D37
copy_round_show:
    call func_09_5f1d
    ret nz
    ld a, [copy_game_step]
    cp 3
    jp z, copy_perform_start
    call func_09_5efd
    ld a, e
    call func_25cb
    ld hl, copy_game_step
    inc [hl]
    jp copy_rebeat
    .assert $ <= $5D5F

    .org $5D5F
; The loss by a touch or a wrong answer comes before the wait.
copy_round_perform:
    call func_09_5e97
    jr nz, copy_lost
    call func_09_5f1d
    ret nz
    ld a, [copy_game_move_timer]
    and a
    ret nz
    ld a, [copy_game_step]
    cp 3
    jp z, copy_round_end
    call func_09_5efd
    ldh a, [hram_temp + 1]
    call func_09_5f10
    ld hl, copy_game_step
    inc [hl]
    jp copy_rebeat
    .assert $ <= $5D91

    .org $5D91
copy_lost:
    ld bc, $0104
    call func_184b
    ld e, scripted_object + obj_sub_state
    ld a, 4
    ld [de], a
    ld a, $FF
    ld [copy_game_result], a
    ld a, $CC
    call func_0c74
    ld a, $FB
    jp func_0c74
    .assert $ == $5DAB
copy_won:
    call func_239b
    inc l
    ld [hl], 0
    ld a, 1
    ld [copy_game_result], a
    ld a, $FB
    call func_0c74
    ld bc, $010A
    jp func_184b
    .assert $ == $5DC1
; Asked again every frame until the room changes.
func_09_5dc1:
    call func_1832
    ld hl, copy_game_exit_warp
    jp func_1970
    .assert $ == $5DCA
copy_game_exit_warp:
    .db $81, $24, $00, $14, $03
    .assert $ == $5DCF

copy_master_won:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .text, .fade_out, .prize, func_250c, func_09_5dc1
    .assert $ == $5DDD
.text:
    call func_1832
    call func_23a0
    jp func_313b
    .assert $ <= $5DE8
    .org $5DE8
.fade_out:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2a16
    ld hl, first_character_record + obj_y
    ld [hl], $30
    ld l, obj_x
    ld [hl], $48
    ld l, obj_direction
    ld [hl], 2
    call func_23a0
    ld a, $81
    ld [freeze_flags], a
    ld [interaction_disable], a
    ld a, $1E
    call func_17fa
    jp func_3168
    .assert $ == $5E10
; The prize by the count of won games; the script makes it.
.prize:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, $81
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld hl, copy_game_wins
    call func_0245
    call func_23a0
    ld a, [copy_game_wins]
    cp 1
    ld hl, $6645
    jr z, .script
    cp 9
    jr z, .ninth
    cp 6
    jr nz, .random
    call func_196b
    jr nz, .random
    ld a, [character_event_flags + 2]
    bit 5, a
    jr nz, .random
    ld hl, $664A
    jr .script
.ninth:
    ld hl, $5E20
    ld e, $15
    call func_008a
    bit 7, b
    jr nz, .item_34
    ld c, 0
    call func_26fb
    ld hl, $6657
    jr .script
.random:
    call func_041a
    cp $60
    ld hl, $6654
    jr nc, .script
.item_34:
    ld hl, $664F
.script:
    jp func_24fe
    .assert $ <= $5E71

    .org $5E71
func_09_5e71:
    call func_250c
    jp func_2646
    .assert $ == $5E77

; The level rises after the fourth and the eighth won round.
func_09_5e77:
    ld hl, copy_game_rounds_done
    ld a, [hl]
    cp 8
    jr c, .count
    ld a, 8
.count:
    inc a
    ld [hl], a
    ld b, a
    and 3
    ret nz
    ld a, b
    rrca
    rrca
    and 3
    ld b, a
    ld hl, copy_game_level
    ld a, [hl]
    add a, b
    ld [hl], a
    jp func_09_5cdd
    .assert $ <= $5E97

    .org $5E97
; By order only: a right move made early counts; a fourth waits unchecked.
func_09_5e97:
    ld a, [copy_game_touched]
    and a
    ret nz
    ld hl, copy_game_answer
    ld a, [hl]
    inc a
    ret z
    inc l
    ld a, [hl]
    cp 3
    ret z
    inc [hl]
    add a, low(copy_game_sequence)
    ld l, a
    ld a, [hl]
    ld l, low(copy_game_answer)
    cp [hl]
    ret nz
    ld [hl], $FF
    xor a
    ret
    .assert $ <= $5EB9

    .org $5EB9
func_09_5eb9:
    ld a, 2
    call func_25cb
    ld bc, $FE80
    jp func_2358
    .assert $ == $5EC4

func_09_5ec4:
    call func_041a
    and $0F
    ld bc, copy_game_move_draw_table
    call func_006d
    ld a, [bc]
    ret
    .assert $ == $5ED1
; Move 0 half the time, 1 and 2 a quarter each.
copy_game_move_draw_table:
    .db 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2
    .assert $ == $5EE1
; counter = the beat.
copy_rebeat:
    ld a, [copy_game_beat]
    ld e, scripted_object + obj_counter
    ld [de], a
    ret
; E = the master's animation of the move; BC and E outlive the sound.
copy_cue_sound:
    ld a, [hl+]
    ld e, [hl]
    jp func_0c74
    .assert $ <= $5EED

    .org $5EFD
func_09_5efd:
    ld a, [copy_game_step]
    ld hl, copy_game_sequence
    rst $10
    ld a, [hl]
    ldh [hram_temp + 1], a
    ld hl, copy_game_move_cue_table
    add a, a
    rst $10
    jr copy_cue_sound
    .assert $ <= $5F10

    .org $5F10
func_09_5f10:
    rst $00
    .assert $ == $5F11
copy_game_order_table:
    .dw copy_order_clockwise, copy_order_counter, copy_order_pose
copy_game_move_cue_table:
    .db $CA, 5,  $CB, 6,  $CD, 4
    .assert $ == $5F1D

; The hop and the animation's horizontal steps; Z once counter is 0.
func_09_5f1d:
    ld c, $28
    call func_1f04
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    and a
    jr z, .count
    inc a
    jr z, .count
    dec a
    ld [hl], 0
    ld l, scripted_object + obj_x
    add a, [hl]
    ld [hl], a
.count:
    ld l, scripted_object + obj_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $5F3D

    .org $7FA8
; The ends of the demonstration and of the performance. In free room: the
; rounds' own rooms are full.
copy_perform_start:
    call func_23a0
    call copy_rebeat
    xor a
    ld [copy_game_step], a
    ld [copy_game_answer_count], a
    dec a
    ld [copy_game_answer], a
    ld a, 2
    call func_25cb
    jp copy_round_perform
; The last round won ends the game before any level change.
copy_round_end:
    ld a, [copy_game_answer_count]
    cp 3
    jp nz, copy_lost
    ld hl, copy_game_rounds_left
    dec [hl]
    jp z, copy_won
    call func_09_5e77
    ld e, scripted_object + obj_sub_state
    ld a, 1
    ld [de], a
    xor a
    ld [copy_game_step], a
    ret
    .assert $ <= $7FDD

    .org $4CD5
; The placement list at HL, run only when ten scripted records are free for
; the master and the nine performers: the game waits on every performer's
; report, so with one missing it would hold the player without end, while
; a room without the figures has no game. In free room: the set-up's room
; is full.
copy_game_place:
    ld bc, object_records + $200 + scripted_object
    ld e, 10
.record:
    ld a, [bc]
    and a
    jr nz, .taken
    dec e
    jp z, func_3048
.taken:
    inc b
    bit 5, b
    jr z, .record
    ret
    .assert $ <= $4CE8

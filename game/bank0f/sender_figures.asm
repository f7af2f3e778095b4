; Ids 0xC8 and 0xC9: a character that stands in the way, answers through
; its script and now and then sends a runner out to the left and back.
; Ids 0xD5-0xD7: a figure that appears after a wait and hovers, a figure
; bound to the saved game's companion kind, and an id that deletes itself.
    .include "shared_names.inc"
    .bank $0F

    .org $7884
func_0f_7884:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7888
talking_sender_states:
    .dw talking_sender_setup, talking_sender_run
    .assert $ == $788C

; The running state follows in the same frame.
talking_sender_setup:
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_local_38
    ld a, $28
    ld [de], a
    call func_15e9
    call func_1432
    ld [hl], $00            ; no tile change is queued
    ld hl, $7B03
    call func_24fe
    call func_0f_78cc
    .assert $ == $78A5

talking_sender_run:
    call func_250c
    call func_2689
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $78AF
talking_sender_kinds:
    .dw talking_sender_wait, talking_sender_out
    .assert $ == $78B3

; Without a free record the flag is set all the same: no runner will ever
; clear it, so no further runner is sent.
talking_sender_wait:
    ld h, d
    ld l, scripted_object + obj_local_38
    dec [hl]
    ret nz
    dec l
    ld [hl], 1              ; local_37: a runner is out
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    ld b, $C9
    call func_24af
    jr nz, func_0f_78cc
    ld l, scripted_object + obj_related_object
    ld [hl], $4F
    inc l
    ld [hl], d
    .assert $ == $78CC

func_0f_78cc:
    ld e, scripted_object + obj_anim_counter
    ld a, 1
    ld [de], a
    jr talking_runner_tick
    .assert $ == $78D3

talking_sender_out:
    ld e, scripted_object + obj_local_37
    ld a, [de]
    and a
    ret nz
    ld e, scripted_object + obj_sub_state
    ld [de], a
    call func_0f_78cc
    call func_042f
    and $3F
    add a, $3C
    ld e, scripted_object + obj_local_38
    ld [de], a
    ret
    .assert $ <= $78EA

    .org $78EA
func_0f_78ea:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $78EE
talking_runner_states:
    .dw talking_runner_setup, talking_runner_run
    .assert $ == $78F2

talking_runner_setup:
    ld a, 1
    ld [de], a
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $41
    ld l, scripted_object + obj_counter
    ld [hl], $28
    ld e, scripted_object + obj_angle
    ld a, $18
    ld [de], a
    jp func_1e27
    .assert $ == $7909

talking_runner_run:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $790D
talking_runner_kinds:
    .dw talking_runner_out, talking_runner_back
    .assert $ == $7911

; It turns in the frame its counter runs out and already moves back.
talking_runner_out:
    call func_2387
    jr nz, .move
    dec l
    inc [hl]                ; sub_state 1
    ld l, scripted_object + obj_angle
    ld [hl], $08
.move:
    call func_1fdb
talking_runner_anim:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    jr z, talking_runner_tick
    xor a
    ld [de], a
    ld a, $78
    call func_0c74
talking_runner_tick:
    jp func_25b8
    .assert $ == $792F

; Only the page of related_object is used. A runner more than 8 pixels past
; the left edge has wrapped and counts as back at once. The sender's flag
; is only ever 1 here, so one step down clears it.
talking_runner_back:
    call func_1fdb
    ld e, scripted_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld e, scripted_object + obj_x
    ld l, e
    ld a, [de]
    add a, 8
    cp [hl]
    jr c, talking_runner_anim
    ld l, scripted_object + obj_local_37
    dec [hl]
    jp func_3ad9
    .assert $ == $7945

    .org $7E89
func_0f_7e89:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7E8D
hover_figure_states:
    .dw func_0f_7e91, func_0f_7ecc
    .assert $ == $7E91

; The conditions come before anything else: a record that fails them is
; deleted without a sound or a graphics slot.
func_0f_7e91:
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .variant
    ld a, $28
    call func_30c7
    jp z, func_3ad9
    jr .keep
.variant:
    call func_196b
    jp z, func_3ad9
.keep:
    call func_15e9
    call func_26ac
    ld e, scripted_object + obj_z
    ld a, $F0
    ld [de], a
    ld e, scripted_object + obj_local_37
    ld a, $36
    ld [de], a
    ld a, $41
    call func_24f5
    xor a
    ld [music_playing], a
    ld a, $0F
    call func_0c74
    jp func_24ad
    .assert $ <= $7ECC

    .org $7ECC
func_0f_7ecc:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $7ED0
hover_figure_kinds:
    .dw func_0f_7ed4, func_0f_7f01
    .assert $ == $7ED4

; Unseen until the wait ends: draw_flags stays 0 till then.
func_0f_7ed4:
    ld h, d
    ld l, scripted_object + obj_local_37
    dec [hl]
    ret nz
    ld l, scripted_object + obj_sub_state
    inc [hl]
    xor a
    call func_25cb
    call func_1e03
    ld e, scripted_object + obj_local_3e
    ld a, 7
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld hl, $5779
    jr nz, .script
    ld a, $60
    call func_30c7
    ld hl, $7E99
    jr nz, .script
    ld hl, $7E73
.script:
    jp func_24fe
    .assert $ == $7F01

; One height step every eighth frame, the table walked in order.
func_0f_7f01:
    call func_250c
    call func_2686
    ld a, [frame_tick]
    ld c, a
    and 7
    ret nz
    ld a, c
    rrca
    rrca
    rrca
    and 7
    ld hl, hover_step_table
    add a, l
    ld l, a
    ld e, scripted_object + obj_z
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
    .assert $ <= $7F1F

    .org $7F1F
hover_step_table:
    .db $FF, $FE, $FF, $00, $01, $02, $01, $00
    .assert $ == $7F27

func_0f_7f27:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7F2B
bound_figure_states:
    .dw func_0f_7f2f, func_0f_7f77
    .assert $ == $7F2F

; A sub-id past the table compares with the bytes after it.
func_0f_7f2f:
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, companion_match_table
    add a, l
    ld l, a
    ld a, [companion_id]
    cp [hl]
    jp nz, func_3ad9
    ld a, $86
    call func_04e7
    call func_15e9
    call func_26ac
    ld a, $4C
    call func_24f5
    ld a, $28
    call func_30c7
    ld hl, $7E9D
    jr z, .script
    ld a, $61
    call func_30c7
    ld hl, $7EF0
    jr nz, .script
    call func_1956
    ld hl, $7F01
    add a, a
    jr c, .script
    ld hl, $7EB9
.script:
    jp func_24fe
    .assert $ == $7F74

companion_match_table:
    .db $0B, $0C, $0D
    .assert $ == $7F77

; Animation 1 as the controlled character comes near, 3 as it goes.
func_0f_7f77:
    call func_250c
    call func_2686
    ld c, $20
    call func_1f60
    ld e, scripted_object + obj_local_37
    ld a, [de]
    jr nc, .far
    and a
    ret nz
    inc a
    ld [de], a
    jp func_25cb
.far:
    and a
    ret z
    xor a
    ld [de], a
    ld a, 3
    jp func_25cb
    .assert $ <= $7F9A

    .org $7F9A
func_0f_7f9a:
    jp func_3ad9
    .assert $ == $7F9D
; The bank ends in filler, 0x0F, where no tail of this bank's listings
; stands (those take 7FA0-7FC7, 7FD0-7FDF and 7FE0-7FE9).
    .ds $7FA0 - $, $0F
    .org $7FC8
    .ds $7FD0 - $, $0F
    .org $7FEA
    .ds $8000 - $, $0F

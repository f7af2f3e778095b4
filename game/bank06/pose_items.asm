; The end of every item-use record, the held attack (id 0x01) and the pose
; items (ids 0x00, 0x02, 0x07, 0x0C, 0x1E), which turn the character, start
; its pose and a linked record, and end when the pose says so.
    .include "shared_names.inc"
    .bank 6

    .org $49E7
; Ends the item-use record on page D: its bits go, the record is cleared.
; The linked record stays; its own handler ends it.
func_06_49e7:
    call func_06_53a2
    call func_06_53cb
    call func_06_53b8
    ld e, player_object
    jp func_21a1
    .assert $ == $49F5

; Ends the record on page H, DE kept.
func_06_49f5:
    push de
    ld d, h
    call func_06_49e7
    pop de
    ret
    .assert $ == $49FC

; Id 0x01: an attack box in front of the character while the button is held,
; none in a run in which another item-use record lives.
func_06_49fc:
    call func_06_4a25
    jr nc, .stop
    call func_06_52d0
    ret nz
    ld h, d
    ld l, player_object + obj_state
    ld a, [hl]
    and a
    jr nz, .run
    ld [hl], 1
    ld a, $76
    call func_0c74
.run:
    ld a, [item_01_level]
    ld [front_attack_type], a
    ret
.stop:
    ld hl, front_attack_type
    ld [hl], 0
    .assert $ == $4A1F
    jp func_06_49e7

    .org $4A25

; May id 0x01 go on: carry with A not 0 when no ground effect acts, item use
; is on, the first character is controlled and the button is held.
func_06_4a25:
    ld a, [ground_effect_state]
    and a
    jr nz, .no
    ld a, [player_frame_status]
    rla
    jr c, .no
    ld a, [controlled_object_page]
    rra
    jr c, .no
    .assert $ == $4A37
    call func_06_53e8
    jr z, .no
    scf
    ret
.no:
    xor a
    ret
    .assert $ == $4A40

; Id 0x07: the cancel check in every run.
func_06_4a40:
    call func_06_53f0
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_4a4e.set_up_07, func_06_4a97
    .assert $ == $4A4B

; Id 0x0C: the cancel check, then as id 0x1E.
func_06_4a4b:
    call func_06_53f0
    .assert $ == $4A4E
func_06_4a4e:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, func_06_4a97
    .assert $ == $4A56

; Id 0x07, state 0: on ground type 8 no start rule 3 replaces it.
.set_up_07:
    ld a, [player_ground_type]
    cp 8
    jr nz, .pose
    .assert $ == $4A5D
.set_up:
    ld h, d
    ld l, player_object + obj_enabled
    ld [hl], $FF
    .assert $ == $4A62
; Shared by ids 0x07, 0x0C and 0x1E: turn, start, linked record. The start
; leaves E = 0x31, so the record is made whenever a page is free.
.pose:
    call func_2aab
.start:
    call func_06_52e2
    .assert $ == $4A68
.record:
    jp func_06_532f
    .assert $ == $4A6B

; Ids 0x00 and 0x02.
func_06_4a6b:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, func_06_4a97
    .assert $ == $4A73
.set_up:
    ld h, d
    ld l, player_object + obj_enabled
    ld [hl], $FF
    call func_2aab
    call func_06_52e2
    ld a, [equipped_item]
    cp $0B
    jr nz, func_06_4a4e.record
; With item 0x0B equipped the linked record is of sub_id 1, when made, and
; the pose is animation 0x34 (0x35 for the second character) all the same.
    call func_06_532f
    jr c, .pose
    ld l, player_object + obj_sub_id
    inc [hl]
.pose:
    ld a, [controlled_object_page]
    and 1
    add $34
    jp func_06_4408
    .assert $ == $4A97

; State 1 of the pose items: the pose to its end, tested before the tick.
func_06_4a97:
    ld e, player_object + obj_anim_param
    ld a, [de]
    rla
    jp c, func_06_49e7
    jp func_06_4414
    .assert $ == $4AA1

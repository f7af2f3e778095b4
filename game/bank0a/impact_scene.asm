; Id 0x9A by sub_id: 2 the impact scene's controller of room 0x6F (3 in
; its variant, once the room's byte has bit 7), 0 an impact of a schedule,
; 1 a piece of debris; with the schedule step and the room flag step that
; id 0x9B shares. Every record of the id needs game flag 0x16.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record
second equ second_character_record

    .org $588B
func_0a_588b:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first_frame, impact_role
    .assert $ == $5893
.first_frame:
    ld a, $16
    call func_30c7
    jp z, func_3ad9
    call func_239b          ; state 1
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    jr z, .controller
    call func_15e9
    jp func_1e27            ; draw_flags 0x82
.controller:
    ld hl, target_struck_flag     ; the scene asked for
    ld a, [hl]
    and a
    jp z, func_3ad9         ; not asked for
    ld [hl], 0
    ld a, $12
    call func_30d3
    ld a, 1
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld e, scripted_object + obj_counter
    ld a, $5A
    ld [de], a
    call func_1956
    bit 7, a
    jr nz, .variant
    call func_0a_5b65
    ld a, [hl]
    push af
    ld a, 3
    ld b, $AA
    call func_1963          ; room 0xAA of group 3
    pop af
    ld [hl], a
    ld e, scripted_object + obj_local_30
    ld a, $B4
    ld [de], a
    ret
.variant:
    ld a, $12
    call func_30cd
    ld hl, second + obj_enabled
    ld [hl], 0
    ld l, low(second + obj_draw_flags)
    ld [hl], 0
    ld e, scripted_object + obj_sub_id
    ld a, 3
    ld [de], a
    ld e, scripted_object + obj_local_30
    ld a, $B9
    ld [de], a
    ld de, impact_variant_cast
    .inside $58FF
    call func_0a_59ba
    .assert $ == $5900
    ret
    .assert $ == $5901

impact_role:
    call setup_sub_id_row_below_4 ; A = sub_id
    rst $00
    .assert $ == $5905
    .dw .impact, func_0a_5976, func_0a_5982, impact_variant
; At its animation's strike cue: the tile changes, and debris in every
; free record (the pass count is lost to the rise value: all but the
; first piece at angle 8).
.impact:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    inc a
    jp z, func_3ad9
    xor a
    ld [de], a
    ld e, scripted_object + obj_param
    ld a, [de]
    and a
    ret z
    dec a
    ld hl, impact_tile_changes
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld b, [hl]
    inc hl
.change:
    ld c, [hl]
    inc hl
    ld a, [hl+]
    push hl
    push bc
    call func_3a52          ; not tested
    pop bc
    pop hl
    dec b
    jr nz, .change
    call func_042f
    and 3
    add a, 2
    ld c, a
    ld b, 4
.piece:
    push bc
    call func_3ac6
    pop bc
    ret nz
    ld [hl], $9A
    inc l
    ld [hl], 1
    ld a, b
    add a, a
    add a, a
    add a, a
    add a, c
    and $1F
    ld l, scripted_object + obj_angle
    ld [hl], a
    push hl
    call func_041a
    and 3
    ld hl, debris_speeds
    rst $10
    ld a, [hl]
    pop hl
    ld l, scripted_object + obj_speed
    ld [hl], a
    ld bc, $FE80
    call func_2358          ; this record's own speed_z
    call func_21fd          ; onto itself
    dec b
    jr nz, .piece
    ret
    .assert $ == $5972

debris_speeds:
    .db $3C, $46, $50, $5A
    .assert $ == $5976

func_0a_5976:
    call func_1fdb
    ld c, $28
    call func_1f04
    ret nz
    jp func_3ad9
    .assert $ == $5982

func_0a_5982:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5986
    .dw .transition, .counting, .schedule
.transition:
    call func_268f          ; only while bit 0 is set
    ld e, scripted_object + obj_sub_state
    ld a, 1
    ld [de], a
    ret
    .assert $ == $5995
.counting:
    ld h, d
    ld l, scripted_object + obj_local_30
    dec [hl]
    jr nz, .schedule
    call func_23a0          ; sub_state 2
    ld de, impact_midpoint_cast
    call func_0a_59ba
    ldh a, [active_object_page]
    ld d, a
.schedule:
    xor a
    call func_0a_5a82
    ret nz
    ld hl, tracked_room_refresh_flags
    res 1, [hl]
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_3ad9
    .assert $ == $59BA

; Three records of the list at DE, counter 10 each; stops when none is free.
func_0a_59ba:
    ld b, 3
.record:
    call func_3ac6
    ret nz
    ld a, [de]
    inc de
    ld [hl+], a
    ld a, [de]
    inc de
    ld [hl], a
    ld l, scripted_object + obj_y
    ld a, [de]
    inc de
    ld [hl+], a
    inc l
    ld a, [de]
    inc de
    ld [hl], a
    ld l, scripted_object + obj_counter
    ld [hl], $0A
    dec b
    jr nz, .record
    ret
    .assert $ <= $59D8

    .org $59D8
; Id, sub_id, y, x.
impact_midpoint_cast:
    .db $95, $01, $40, $78, $96, $02, $48, $68, $96, $02, $48, $88
impact_variant_cast:
    .db $95, $02, $68, $78, $96, $03, $60, $58, $96, $03, $40, $58
    .assert $ == $59F0

; Sub_id 3's step dispatch; it has no translation.
impact_variant:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $59F4
    .db low(.transition)
.table:
    .db high(.transition)
    .dw func_0a_5a05, func_0a_5a15, func_0a_5a4e
    .assert .table == $59F5
.transition:
    call func_268f
    ld e, scripted_object + obj_sub_state
    .inside $5A00
    ld a, 1
    ld [de], a
    ret
    .assert $ == $5A05

func_0a_5a05:
    ld h, d
    ld l, scripted_object + obj_local_30
    dec [hl]
    jr nz, .schedule
    call func_23a0          ; sub_state 2
    call func_3144          ; the fade
.schedule:
    xor a
    jp func_0a_5a82
    .assert $ == $5A15

; Once faded: the scene's figures go, the controlled character is placed,
; and the respawn point is this room.
func_0a_5a15:
    ld a, [palette_fade_kind]
    and a
    ret nz
    xor a
    ldh [palette_alt_source_obj], a
    dec a
    ldh [palette_dirty_obj], a
    ld [room_vars + 16], a
    call func_23a0          ; sub_state 3
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ld hl, rider + obj_y
    ld [hl], $40
    ld l, low(rider + obj_x)
    ld [hl], $50
    ld l, low(rider + obj_draw_flags)
    ld [hl], $80
    ld l, low(rider + obj_direction)
    ld [hl], 2
    call func_29f4
    call func_1a66
    ld c, 2
    ld e, $01
    ld hl, $5D0D
    jp func_008a            ; respawn preset 2
    .assert $ <= $5A4E

    .org $5A4E
func_0a_5a4e:
    call func_2387
    ret nz
    ld a, 3
    ld [player_state_request], a
    xor a
    ld [player_health], a
    jp func_3ad9
    .assert $ == $5A5E

; By param - 1: a count, then cell and tile pairs.
impact_tile_changes:
    .dw .list_1, .list_2, .list_3, .list_4, .list_5, .list_6
.list_1:
    .db 1, $36, $FD
.list_2:
    .db 1, $48, $FC
.list_3:
    .db 1, $56, $FD
.list_4:
    .db 2, $57, $FB, $58, $FD
.list_5:
    .db 2, $37, $FD, $38, $FC
.list_6:
    .db 2, $46, $FB, $47, $FD
    .assert $ == $5A82

; Schedule A's next entry when counter runs out: NZ while it runs (also
; when no record is free), Z and A = 0 at its end byte.
func_0a_5a82:
    ld c, a
    call func_2387
    ret nz
    ld a, c
    ld hl, impact_schedules
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    add a, a
    add a, a
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_counter
    ld [de], a
    inc a
    ret z
    ld e, scripted_object + obj_counter2
    ld a, [de]
    inc a
    ld [de], a
    ld b, h
    ld c, l
    call func_3ac6
    ret nz
    ld [hl], $9A
    inc l
    ld [hl], 0
    inc l
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl+], a
    inc l
    ld a, [bc]
    ld [hl], a
    ld a, $6F
    call func_0c74
    ld a, 8
    call func_24a7
    or 1
    ret
    .assert $ == $5AC4

impact_schedules:
    .dw .schedule_0, .schedule_1
; Delay to the next, param, y, x.
.schedule_0:
    .db $14, 1, $3A, $68
    .db $14, 2, $46, $8A
    .db $10, 3, $56, $6A
    .db $10, 4, $58, $86
    .db $0C, 5, $32, $7E
    .db $0C, 6, $48, $73
    .db $FF
.schedule_1:
    .db $0A, 0, $58, $80
    .db $0A, 0, $18, $38
    .db $0A, 0, $48, $30
    .db $0A, 0, $28, $68
    .db $0A, 0, $68, $60
    .db $0A, 0, $38, $40
    .db $0A, 0, $58, $80
    .db $0A, 0, $18, $20
    .db $0A, 0, $48, $30
    .db $0A, 0, $28, $68
    .db $0A, 0, $68, $60
    .db $0A, 0, $38, $40
    .db $FF
    .assert $ == $5B12

    .org $5B65
; Bit 6, then bit 7 (bit 6 cleared) of the room byte at HL, by A.
func_0a_5b65:
    bit 6, a
    set 6, [hl]
    ret z
    res 6, [hl]
    set 7, [hl]
    ret
    .assert $ == $5B6F

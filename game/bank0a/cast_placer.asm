; Id 0xAC, the cast placer of rooms 0x92 (sub_id 0) and 0x93: in its one
; frame it may adopt the stage that scripts asked for, places the cast of
; the stage and branch, and is gone. Beside it the new-game adjustment of
; the cast, which shares the branch search.
    .include "shared_names.inc"
    .bank $0A

    .org $43A0
func_0a_43a0:
    ld a, $28
    call func_30c7          ; game flag 0x28
    jp nz, func_3ad9        ; no cast, the tracked bit kept
    call cast_bit_count
    ld hl, tracked_room_refresh_flags
    bit 0, [hl]
    call nz, .adoption
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    .assert $ == $43B6
    jp cast_placement
    .assert $ == $43B9

; The stage asked for, if local_38 bits of item 0x40 are enough for it.
.adoption:
    ld h, d
    ld l, scripted_object + obj_local_38
    ld b, [hl]
    ld a, [cast_stage_next]
    ld c, a
    rst $00
    .dw .adopt, .need_2, .adopt, .need_4, .need_6
    .dw .adopt, .adopt, .need_2, .need_4, .need_6
    .assert $ == $43D6
.need_2:
    ld a, b
    .inside $43D8
    cp 2
    ret c
    jr .adopt
.need_4:
    ld a, b
    cp 4
    ret c
    jr .adopt
.need_6:
    ld a, b
    cp 6
    ret c
.adopt:
    ld a, c
    ld [cast_stage], a
    cp 4
    jr z, func_0a_4404.from_points
    cp 7
    ret nz
    ld a, [cast_branch]     ; stage 7: the group of the branch in force
    cp 3
    ret nc                  ; branch 3 has no group: the branch stays
    ld c, a
    add a, a
    add a, c
    add a, a
    ld hl, cast_branch_thresholds + 6
    rst $10
    jr func_0a_4404.search
    .assert $ <= $4404

; The new-game adjustment: with profile points, stage 5 and a branch by
; them.
    .org $4404
func_0a_4404:
    ld a, [meeting_points]
    and a
    ret z
    ld a, 5
    ld [cast_stage], a
    ld [cast_stage_next], a
.from_points:
    ld hl, cast_branch_thresholds
; The branch of the first pair whose minimum is not above the points;
; every group ends with minimum 0, but nothing bounds the search.
.search:
    ld a, [meeting_points]
    ld b, a
.pair:
    ld a, b
    cp [hl]
    inc hl
    jr nc, .take
    inc hl
    jr .pair
.take:
    ld a, [hl]
    ld [cast_branch], a
    ret

; The placer's end, put here where the room has space: the tracked bit
; cleared and the record gone.
.done:
    ldh a, [active_object_page]
    ld d, a
    ld hl, tracked_room_refresh_flags
    res 0, [hl]
    jp func_3ad9
    .assert $ == $4430

; Pairs of (minimum profile points, branch): stage 4 and the new game,
; then stage 7 after branches 0, 1 and 2.
cast_branch_thresholds:
    .db $0B, $00, $06
.at_4433:
    .db $01, $00, $02
    .db $1A, $02, $15, $01, $00, $00
    .db $13, $02, $0F, $00, $00, $03
    .db $0E, $01, $0A, $00, $00, $03
    .assert $ == $4448

; local_38 = the number of set bits of item 0x40's value (0 when not owned).
cast_bit_count:
    ld a, $40
    call func_1717          ; carry when owned, A = its value
    jr c, .owned
    xor a
.owned:
    ld h, d
    ld l, scripted_object + obj_local_38
    ld [hl], 0
.bit:
    add a, a
    jr nc, .clear
    inc [hl]
.clear:
    and a
    jr nz, .bit
    ret
    .assert $ == $445D

; Every record of the cast list of sub_id A's table for the stage (and
; branch from stage 4 on), up to the first 0 id or the first record not free.
cast_placement:
    and a
    ld hl, cast_tables
    jr z, .room
    ld hl, cast_tables.room_93
.room:
    ld a, [cast_stage]
    rst $18
    cp 4
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jr c, .list
    ld a, [cast_branch]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.list:
    ld d, h
    ld e, l
.record:
    ld a, [de]
    and a
    jr z, func_0a_4404.done
    call func_3ac6          ; HL = the new record's id
    jr nz, func_0a_4404.done
    ld a, [de]
    inc de
    ld [hl+], a             ; id
    ld a, [de]
    inc de
    ld [hl+], a             ; sub_id
    ld a, [de]
    inc de
    ld [hl+], a             ; param
    ld l, scripted_object + obj_y
    ld a, [de]
    inc de
    ld [hl+], a
    inc l
    ld a, [de]
    inc de
    ld [hl], a              ; x
    jr .record
    .assert $ == $4497

; The cast of each stage, by sub_id: for stages 0-3 a list, for 4-9 a
; table of lists by branch (three for stages 4-6, four for 7-9).
cast_tables:
    .db $13, $45, $1E, $45, $2A, $45, $3B, $45
    .db $AB, $44, $B1, $44, $B7, $44, $BD, $44
    .db $C5, $44, $CD, $44, $47, $45, $52, $45
    .db $5D, $45, $6E, $45, $7E, $45, $8E, $45
    .db $9F, $45, $9F, $45, $A0, $45, $D1, $45
.at_44bf:
    .db $D7, $45, $DD
.at_44c2:
    .db $45, $DE, $45, $15, $46, $20, $46, $26
    .db $46, $2C, $46, $59, $46, $64, $46, $6F
    .db $46, $75, $46
.room_93:
    .db $1D, $45, $24, $45, $35, $45, $41, $45
    .db $E9
.at_44de:
    .db $44, $EF, $44, $F5, $44, $FB, $44, $03
    .db $45, $0B, $45, $68, $45, $68, $45, $68
    .db $45, $9E, $45, $9E, $45, $9E, $45, $A6
    .db $45, $B6, $45, $C6, $45, $E9, $45, $F4
    .db $45, $FF, $45, $0F, $46, $32, $46, $38
    .db $46, $43, $46, $4E, $46, $80, $46, $86
    .db $46, $8C, $46, $97, $46

cast_lists:
    .db $28, $00, $00, $48, $48, $2B, $00, $00, $38, $78
    .db $00, $2B, $01, $00, $18, $48, $00, $28, $01, $00
    .db $38, $58, $00, $2B, $02, $00, $18, $48, $35, $07
    .db $00, $10, $38, $00, $28, $02, $00, $38, $58, $00
    .db $2B, $03, $00, $38, $78, $00, $28, $03, $00, $38
    .db $58, $00, $2B, $04, $00, $38, $78, $35, $00, $01
    .db $38, $68, $00, $2B, $04, $00, $38, $78, $35, $01
    .db $02, $38, $18, $00, $2B, $04, $00, $38, $78, $35
    .db $02, $03, $20, $38, $00, $28, $04, $00, $38, $58
    .db $00, $2B, $05, $00, $38, $78, $28, $05, $00, $58
    .db $88, $35, $00, $04, $38, $68, $00, $2B, $05, $00
    .db $38, $78, $28, $05, $00, $58, $88, $35, $01, $05
    .db $38, $18, $00, $2B, $05, $00, $38, $78, $28, $05
    .db $00, $58, $88, $35, $02, $06, $20, $38, $00, $00
    .db $00, $35, $02, $09, $20, $38, $00, $2B, $06, $00
    .db $22, $58, $28, $06, $00, $38, $58, $35, $00, $07
    .db $38, $48, $00, $2B, $06, $01, $22, $58, $28, $06
    .db $00, $38, $58, $35, $01, $08, $18, $48, $00, $2B
    .db $06, $02, $22, $58, $28, $06, $00, $38, $58, $00
    .db $35, $03, $0A, $24, $38, $00, $35, $04, $0B, $48
    .db $40, $00, $00, $2B, $07, $03, $58, $88, $35, $06
    .db $0D, $38, $76, $00, $2B, $07, $00, $22, $58, $28
    .db $07, $00, $38, $58, $00, $2B, $07, $01, $22, $58
    .db $28, $07, $00, $38, $58, $00, $2B, $07, $02, $48
    .db $30, $28, $07, $00, $38, $58, $35, $05, $0C, $22
    .db $58, $00, $28, $07, $00, $38, $58, $00, $2B, $08
    .db $00, $58, $88, $35, $03, $0E, $44, $78, $00, $2B
    .db $08, $01, $38, $78, $00, $2B, $08, $02, $38, $78
    .db $00, $35, $06, $11, $14, $26, $00, $28, $08, $00
    .db $38, $58, $00, $28, $08, $00, $38, $58, $35, $04
    .db $0F, $18, $48, $00, $28, $08, $00, $32, $58, $35
    .db $05, $10, $48, $58, $00, $28, $08, $00, $38, $58
    .db $2B, $08, $03, $48, $28, $00, $2B, $09, $00, $58
    .db $88, $35, $03, $12, $44, $78, $00, $2B, $09, $01
    .db $38, $78, $35, $04, $13, $48, $40, $00, $2B, $09
    .db $02, $38, $78, $00, $2B, $09, $03, $58, $78, $35
    .db $06, $15, $36, $68, $00, $28, $09, $00, $38, $58
    .db $00, $28, $09, $00, $38, $58, $00, $28, $09, $00
    .db $32, $58, $35, $05, $14, $48, $58, $00, $28, $09
    .db $00, $38, $58, $00
    .assert $ == $469D

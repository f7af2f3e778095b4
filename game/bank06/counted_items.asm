; Item-use ids 0x13, 0x19 (and 0x0F) and 0x15: records made at the
; character, the first two charged to one of the five counts 0x20-0x24.
    .include "shared_names.inc"
    .bank 6

    .org $4D25
; Id 0x13: one record, three at level 2, while none of its records lives.
func_06_4d25:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, func_06_4dc7
    .assert $ == $4D2D
.set_up:
    ld a, [ground_effect_state]
    ld hl, spread_shot_count
    or [hl]
    jp nz, func_06_49e7
    call func_2aab
    ld a, [item_levels + 2]
    cp 2
    ld c, 1
    jr nz, .needed
    ld c, 3
.needed:
    call func_06_5383       ; the free records of D7-DB
    cp c
    jp c, func_06_49e7
    ld a, 1
    call func_06_4db4
    push bc
    call func_06_52e2
    call func_06_532f       ; D600
    pop bc
; Sub_ids N down to 1; a refused one is passed over, the count charged once.
.record:
    push bc
    ld h, d
    ld l, player_object + obj_related_object2 + 1
    ld [hl], $D0
    ld e, 1
    call func_06_5335
    pop bc
    dec c
    jr nz, .record
    ld a, b
    jp func_1794
    .assert $ <= $4D6D

    .org $4D6D
; Ids 0x19 and 0x0F: one record; count 2 starts the countdown record DF00
; instead, while the countdown is not running.
func_06_4d6d:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, func_06_4dc7
    .assert $ == $4D75
.set_up:
    ld a, [ground_effect_state]
    and a
    jr nz, .end
    xor a
    call func_06_4db4
    ld a, b
    cp $22
    jr nz, .record
    ld hl, event_countdown
    ld a, [hl+]
    or [hl]
    jr nz, .end
    ld [hl], $03            ; 960 frames
    dec l
    ld [hl], $C0
    ld a, b
    call func_1794
    ld hl, object_records + $0F00
    ld [hl], 3
    inc l
    ld [hl], $1A
.end:
    jp func_06_49e7
.record:
    push bc
    call func_06_52e2
    pop bc
    ld c, 0
    ld e, 1
    push bc
    call func_06_5335
    pop bc
    jp c, func_06_49e7      ; nothing charged
    ld a, b
    jp func_1794
    .assert $ == $4DB4

; A = 0 for the choice of ids 0x19/0x0F, 1 for id 0x13: B = 0x20 + the
; choice, A = its count, NZ. A count of 0 ends the record and returns to
; the runner, past the handler. C kept.
func_06_4db4:
    ld hl, item_19_variant
    rst $10
    ld a, [hl]
    ld b, a
    ld hl, item_20_24_counts
    rst $10
    set 5, b
    ld a, [hl]
    and a
    ret nz
    pop hl
    jp func_06_49e7
    .assert $ == $4DC7

    .org $4DD1
; Id 0x15: a record in front of the character a few frames into the pose.
func_06_4dd1:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .waiting
    .assert $ == $4DD9
.set_up:
    call func_06_5416       ; the second character, in the air or a ground effect
    jp nz, func_06_49e7
    jp func_06_52e2
    .assert $ == $4DE2
.waiting:
    call func_06_4414
    ld e, player_object + obj_anim_param
    ld a, [de]
    rla
    jp c, func_06_49e7
    ld a, [de]
    dec a
    ret nz
    ld [de], a
    .assert $ == $4DF0
; A refused record ends this one and comes back with HL = 0xCCEA: the move
; then runs on page 0xCC all the same.
    call func_06_5326
    ld l, player_object + obj_direction
    ld a, [hl]
    add a
    add low(item_15_record_offsets)
    ld c, a
    ld b, high(item_15_record_offsets)
    ld l, player_object + obj_y
    ld a, [bc]
    add [hl]
    ld [hl+], a
    inc l                   ; x
    inc c
    ld a, [bc]
    add [hl]
    ld [hl], a
    ret
    .assert $ == $4E07

; (dy, dx) by the record's direction: up, right, down, left.
item_15_record_offsets:
    .db -8, 0, 4, 6, 7, 0, 4, -7
    .assert $ == $4E0F

; Id 0x5E, the suction pit: it hands its centre to some nearby objects,
; drags the first character in and drops it; pits 1-5 then change the
; room, pit 0 only drops.
    .include "shared_names.inc"
    .bank $09

    .org $4BCE
func_09_4bce:
    call func_268f
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, suction_pit_active, func_09_4c47
    .assert $ == $4BDB
.start:
    call func_239b
    .assert $ == $4BDE
suction_pit_active:
    ld a, $21
    call func_248d
    call func_09_4cbd
    call func_09_4cb1
    call func_09_4ce8
    ld a, [first_character_record + obj_state]
    dec a
    ret nz
    ld a, [first_character_record + obj_z]
    and a
    ret nz
; The drag area lies 5 pixels lower than the fall test's.
    ld bc, $2105
    call func_09_4c91
    ret nc
    ld a, $23
    call func_236b
    jr z, .no_drag
    call func_1e5a
    xor $10
    ld c, a
    ld b, $14
    call func_22d9
.no_drag:
    call func_09_4ca3
    ld bc, $0300
    call func_09_4c91
    ret nc
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, 1
    jr z, .fall
    call func_2b8a
    call func_2b57
    call func_239b
    inc l
    inc l
    ld [hl], $3C            ; counter
    inc l
    ld a, [marked_pit]
    and $7F
    ld [hl], a              ; counter2: the pit marked as it fell
    ld a, 3
.fall:
    ld [player_state_request_args + 1], a
    ld a, 2
    ld [player_state_request], a
    ld hl, first_character_record
    jp func_21fd
    .assert $ <= $4C47

    .org $4C47
; Nobody else sees a marked pit while one counts down.
func_09_4c47:
    xor a
    ld [marked_pit], a
    call func_2387
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 5
    ld c, 3
    jr z, .row
    ld b, a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    cp b
    ld c, 2
    jr z, .row
    ld a, [frame_tick]
    and 1
    ld c, a
.row:
    ld a, c
    add a, a
    add a, c
    ld hl, suction_pit_warps
    rst $10
    ld bc, warp_dest_group
    ld a, [hl+]
    ld [bc], a
    inc c
    ld a, [hl+]
    ld [bc], a
    inc c
    ld a, 5
    ld [bc], a
    inc c
    ld a, [hl]
    ld [bc], a
    inc c
    ld a, 3
    ld [bc], a
    jp func_3ad9
    .assert $ <= $4C85

    .org $4C85
; [group][room][position]: two wrong pits, the marked pit, pit 5.
suction_pit_warps:
    .db $85, $D0, $57,  $85, $D1, $57,  $85, $D2, $57,  $84, $F4, $27
    .assert $ == $4C91

; Carry when the first character, C pixels lower, is inside radius B.
func_09_4c91:
    ld a, b
    call func_248d
    ld a, [first_character_record + obj_y]
    add a, c
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    jp func_1ba7
    .assert $ <= $4CA3

    .org $4CA3
func_09_4ca3:
    ld hl, marked_pit
    ld a, [hl]
    and a
    ret z
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp [hl]
    ret nz
    set 7, [hl]
    ret
    .assert $ == $4CB1

; The first carriable id 0x4D.
func_09_4cb1:
    ld c, $4D
    call func_2283
    ret nz
    ld l, scripted_object + obj_z
    ld e, scripted_object + obj_local_3a
    jr func_09_4cce.far
    .assert $ == $4CBD

; Every secondary record with id 1, free ones included.
func_09_4cbd:
    ld h, high(object_records)
.page:
    ld l, secondary_object + obj_id
    ld a, [hl]
    dec a
    call z, func_09_4cce
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
    ret
    .assert $ <= $4CCE

    .org $4CCE
func_09_4cce:
    ld l, secondary_object + obj_z
    ld e, secondary_object + obj_local_31
.far:
    jp pit_hand_over
    .assert $ <= $4CD5

    .org $4CE8
; Two player-side ids 3 (no second without a first), then one id 0x21.
func_09_4ce8:
    ld c, 3
    call func_2274
    jr nz, .last
    call func_09_4cfe
    call func_227b
    call z, func_09_4cfe
.last:
    ld c, $21
    call func_2274
    ret nz
    .assert $ == $4CFE
func_09_4cfe:
    ld l, player_object + obj_z
    ld e, player_object + obj_local_31
    jr func_09_4cce.far
    .assert $ == $4D04

    .org $7F4E
; The hand-over itself, HL = an object's z and E its first field: an object
; on the ground inside the pit's box gets the pit's centre. H and BC kept.
; In free room: the callers' rooms are full.
pit_hand_over:
    bit 7, [hl]
    ret nz
    push bc
    dec l
    dec l
    ld c, [hl]
    dec l
    dec l
    ld b, [hl]
    push hl
    call func_1ba7
    pop hl
    jr nc, .out
    ld l, e
    call func_2048
    ld [hl], b
    inc l
    ld [hl], c
.out:
    pop bc
    ret
    .assert $ <= $7F69

; The bank ends in filler, 0x09, where no tail of this bank's listings
; stands (those take 7F69-7F9C, 7FA0-7FA4 and 7FA8-7FFC).
    .org $7F68
    .ds $7F69 - $, $09
    .org $7F9D
    .ds $7FA0 - $, $09
    .org $7FA5
    .ds $7FA8 - $, $09
    .org $7FFD
    .ds $8000 - $, $09

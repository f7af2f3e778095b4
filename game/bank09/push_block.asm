; Id 0x7C: a block on one cell that slides a cell when pushed for 30
; frames, and answers a landing on it with a sound and its animation (and,
; after a low jump, a request for the player to stand on it).
    .include "shared_names.inc"
    .bank $09

    .org $75FA
func_09_75fa:
    call func_2297
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7601
    .dw .start, push_block_wait, push_block_rest, push_block_slide, push_block_landed
    .assert $ == $760B
.start:
    call func_239b
    call func_15e9
    ld a, 7
    call func_248d
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    jp func_1e27

; Its cell is taken once the room is in play.
push_block_wait:
    call func_268f
    call func_239b
    jp func_09_76d4

; In the air the box grows to 10 and there is no contact: a landing inside
; it counts when z is 1-4 pixels; one that never rose above 24 pixels also
; asks the player to stand on the block. On the ground: 30 frames of
; pushing from one side slide it away from that side, into a free cell.
push_block_rest:
    ld a, [first_character_record + obj_z]
    and a
    jr z, .ground
    ld a, 10
    call func_248d
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    call func_1ba7
    ret nc
    ld a, [first_character_record + obj_z]
    cp $E8
    jr nc, .low
    ld e, scripted_object + obj_local_30
    ld [de], a
.low:
    cp $FC
    ret c
    ld e, scripted_object + obj_local_30
    ld a, [de]
    and a
    jr nz, .landed
    ld e, $15
    ld hl, $5EFB
    call func_008a
.landed:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 4
    xor a
    call func_25cb
    ld a, $53
    jp func_0c74
.ground:
    ld e, scripted_object + obj_local_30
    xor a
    ld [de], a
    ld a, 7
    call func_248d
    call func_261d
    jr nc, .released
    call func_26b2
    jr nc, .released
    ld a, 1
    ld [player_pose_request], a
    call func_2387
    ret nz
    ld c, $28
    call func_1f60
    xor 4
    ld e, scripted_object + obj_direction
    ld [de], a
    call func_26d0
    ret nz
    ld e, scripted_object + obj_direction
    ld a, [de]
    add a
    add a
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $20
    ld [de], a
    call func_239b
    call func_09_76e0
    ld a, $71
    jp func_0c74
.released:
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    ret

; A cell in 32 frames at half a pixel a frame.
push_block_slide:
    call func_1fdb
    call func_261d
    call func_2387
    ret nz
    ld [hl], $1E
    ld l, scripted_object + obj_state
    ld [hl], 2
    jp func_09_76d4

push_block_landed:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ret
    .assert $ <= $76D4

; The cell's tile kept in local_31 while the block stands on it.
    .org $76D4
func_09_76d4:
    call func_1432
    ld e, scripted_object + obj_local_31
    ld [de], a
    ld [hl], $07
    dec h
    ld [hl], $14
    ret
    .assert $ == $76E0

func_09_76e0:
    call func_1432
    ld e, scripted_object + obj_local_31
    ld a, [de]
    ld [hl], a
    dec h
    ld [hl], 0
    ret
    .assert $ == $76EB

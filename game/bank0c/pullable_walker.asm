; Id 0x1C: sub_id 0 walks and stands by turns, toward the character one
; walk in four; its reaction row is 0x50 while the character is behind it.
; Sixty frames of the pulling item at it release a piece of it (sub_id 1),
; which flies at the character while the item acts, then flickers out.
    .include "shared_names.inc"
    .bank $0C

    .org $6C61
func_0c_6c61:
    call hazard_check_animated
    jr z, .step
    cp 3
    ret c                   ; frozen
    jp z, func_27ce         ; defeated
    cp 5
    jp z, knockback_then_check_animated
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret z                   ; a hit costs the walker its frame
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80                  ; the piece goes at a touch of type 0
    ret nz
    jp func_2e28
.step:
    call sub_id_and_state
    jr nc, func_0c_6ca8
    rst $00
    .dw pullable_walker_first_frame, pullable_walker_idle, pullable_walker_idle, pullable_walker_idle
    .dw pullable_walker_idle, launched_state, pullable_walker_idle, pullable_walker_idle
pullable_walker_idle:
    ret
    .assert $ <= $6C9A

    .org $6C9A
; The table leaves the target's low byte, 0x9A, in A.
pullable_walker_first_frame:
    dec b
    jp z, start_behaviour   ; the piece: speed 0x9A
    ld a, $14
    call start_visible
    ld l, hittable_object + obj_counter
    inc [hl]                ; the first stand: one frame
    ret
    .assert $ <= $6CA8

    .org $6CA8
func_0c_6ca8:
    ld a, b
    rst $00
    .dw .walker, pullable_walker_piece
.walker:
    ld a, [de]              ; E = state
    sub 8
    rst $00
    .dw pullable_walker_standing, pullable_walker_walking, pullable_walker_released
pullable_walker_piece:
    ld a, [de]
    sub 8
    rst $00
    .dw piece_start, piece_pulled, piece_fading

pullable_walker_standing:
    call func_0c_6d7d
    call count_down
    jp nz, func_0c_6d1e
    ld l, hittable_object + obj_state
    inc [hl]
    call func_0c_6d35       ; and state 9 at once
pullable_walker_walking:
    call func_0c_6d7d
    call count_down
    jr nz, .walk
.at_6cd9:
    ld l, hittable_object + obj_state
    dec [hl]
    call func_0c_6d6b
.walk:
    call walk_move
    call func_0c_6d1e
    jp func_275f

pullable_walker_released:
    call count_down
    call z, func_0c_6d35
    call walk_move
    jp func_275f

piece_start:
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $50
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $05
    ld a, 5
    call func_2772
    call func_1e27          ; draw_flags 0x82
piece_pulled:
    ld a, [pull_item_state]
    and a
    jp z, piece_stop
    call angle_toward
    jp func_1fdb            ; through walls
    .assert $ <= $6D1E

    .org $6D1E

; The reaction row: 0x50 while the character is within a quarter turn of
; straight behind, else 0x1C.
func_0c_6d1e:
    call func_1e52
    ld h, d
    ld l, hittable_object + obj_angle
    sub [hl]
    add a, $14
    and $1F
    cp 9
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $1C
    ret nc
    ld [hl], $50
    ret
    .assert $ <= $6D35

    .org $6D35
; A new walk: its time, its direction, and the direction's animation.
func_0c_6d35:
    ld bc, $0703
    call random_masked
    ld hl, pullable_walker_walk_times
    ld a, b
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 10
    jp z, angle_random_straight
    call func_0c_6d5b
    rrca
    rrca
    rrca
    ld h, d
    ld l, hittable_object + obj_local_31
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772            ; the direction's walk
    .assert $ == $6D5B

; Toward the character when C is 0, else at random.
func_0c_6d5b:
    ld a, c
    and a
    jp z, angle_toward_straight
    .inside $6D61
    jp angle_random_straight
    .assert $ == $6D63

pullable_walker_walk_times:
    .db $19, $1E, $23, $28, $2D, $32, $37, $3C

func_0c_6d6b:
    call func_042f
    and 3
    ld hl, pullable_walker_stand_times
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $6D79

pullable_walker_stand_times:
    .db $0F, $1E, $2D, $3C

; The pull: a frame of it ends the caller's state step here.
func_0c_6d7d:
    ld a, [pull_item_state]
    and a
    jr z, .none
    ld c, $40
    call func_1f60          ; near, and on which side
    jr nc, .none
    rrca
    ld b, a
    xor 2                   ; the character must face the walker
    ld hl, first_character_record + obj_direction
    cp [hl]
    jr nz, .none
    ld h, d
    ld l, hittable_object + obj_local_32
    dec [hl]
    jr z, .release
    ld a, [hl]
    rrca
    jr nc, .done            ; 0 and 2: no shake
    ld c, $FF
    rrca
    jr nc, .shake
    ld c, 1
.shake:
    ld l, hittable_object + obj_y
    bit 0, b
    jr z, .move
    ld l, hittable_object + obj_x
.move:
    ld a, [hl]
    add a, c
    ld [hl], a
.done:
    pop hl
    ret
.none:
    ld h, d
    ld l, hittable_object + obj_local_32
.at_6db5:
    ld [hl], $3C
    ret
.release:
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $50
    ld a, 4
    call func_2772          ; the walk after the release
    ld b, $1C
    call new_hittable
    jr nz, .done            ; no record: no piece
    call func_21fd
    jr .done

piece_stop:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $1E
piece_fading:
    call count_down
    jp nz, flicker
    jp func_2e28
    .assert $ <= $6DF7

; Hittable object 0x18: walks slowly in the eight directions, bouncing off
; walls. Collision result 0xA0 (it hurt the character instead) holds it in
; a pose for 60 frames; 0x9A (touched by player-side object 0x24) puts it
; in talk mode for good: the character can then speak to it.
    .include "shared_names.inc"

    .bank $0C
    .org $565A
func_0c_565a:
    call hazard_check_animated
    jr z, .run
    sub 3
    jp c, func_0c_5720      ; 1 and 2: it can still be spoken to
    jp z, func_27ce         ; defeated
    dec a
    jp nz, knockback_then_check_animated
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    cp $9A
    jr z, .touched
    cp $A0
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_local_3f
    res 4, [hl]             ; no aim freeze in the pose
    ld l, hittable_object + obj_freeze_counter
    ld [hl], 0
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld a, 1
    jp func_2772
.touched:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp 2
    ret z
    ld [hl], 2
    ld a, 2
    call func_2772
    ld e, hittable_object + obj_local_31
    jp func_1af2            ; listed to be spoken to
.run:
    call func_0c_5720
    call aim_freeze_override
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw talker_setup, talker_nothing, talker_nothing, talker_nothing, talker_drawn, launched_state
    .dw talker_nothing, talker_nothing, talker_choose, talker_walk, talker_pose

talker_setup:
    ld a, $0A
    call start_visible
    ld e, hittable_object + obj_local_3f
    ld a, [de]
    or $30
    ld [de], a
talker_nothing:
    ret

; Drawn to a lure along the nearest straight line.
talker_drawn:
    ld a, [aim_freeze]
    and a
    jr nz, .drawn
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    jp func_275f
.drawn:
    call reaim
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    ld [de], a
    call small_move_set0
    jp func_275f

; One of the eight directions and 0x30-0x60 frames; no move this frame.
talker_choose:
    call step_state
    ld bc, $1C30
    call random_masked
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, c
    add a, $30
    ld [hl], a
    ld l, hittable_object + obj_angle
    ld [hl], b
    jp func_275f

talker_pose:
    call count_down
    jp nz, func_275f
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    call func_2772          ; the walking animation again
    ld h, d
    jr talker_walk_end
    .assert $ <= $5711

    .org $5711
; The end of a walk or of the pose (H = D).
talker_walk_end:
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_275f
    .assert $ == $5720

; Spoken to: one of eight texts of group 0x2F at random.
func_0c_5720:
    ld e, hittable_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    call func_042f
    and 7
    add a, $1E
    ld c, a
    ld b, $2F
    jp func_184b
    .assert $ == $5734

; The walk, in the room the flier leaves free: the bounce comes before the
; move.
    .org $5553
talker_walk:
    call count_down
    jr z, talker_walk_end_far
    call bounce_set1
    call func_1fdb
    jp func_275f
talker_walk_end_far:
    jp talker_walk_end
    .assert $ <= $5565

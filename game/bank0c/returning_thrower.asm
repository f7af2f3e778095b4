; Id 0x0A: walks the four main directions for random stretches; when a new
; direction happens to face the character it throws a projectile that comes
; back, and stands animating until it is back. Defeated, it tells the
; projectile to vanish.
    .include "shared_names.inc"
    .bank $0C

    .org $46E6
func_0c_46e6:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; frozen
    jr z, .defeated
    dec a
    ret z                   ; hit
    jp knockback_then_check_animated

; A projectile that is out sees 0xFF as its maker's page and goes.
.defeated:
    ld e, hittable_object + obj_related_object2 + 1
    ld a, [de]
    and a
    jr z, .gone
    ld h, a
    ld l, secondary_object + obj_related_object + 1
    ld [hl], $FF
.gone:
    jp func_27ce            ; the defeat path

.run:
    call aim_freeze_override
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .idle, .idle, .held, .aim, launched_state, .idle, .idle
    .dw .walk, .turn, .wait

.first:
    ld a, $14
    call start_visible
    ld h, d
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    jp func_0c_478f
.idle:
    ret

.held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, .idle, .idle, .land
.land:
    ld b, $0A               ; waits for a projectile on landing
    jp land

; Drawn to the frozen aim point, in main directions.
.aim:
    ld a, [aim_freeze]
    and a
    jp z, func_0c_478f
    call reaim
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, 4
    and $18
    ld [hl], a
    call face_angle
    call small_move_set0
    jp func_275f            ; animation tick

; The walk ends when its time is up or it cannot move at all.
.walk:
    call count_down
    jr z, .walk_over
    call walk_move
    jr nz, .tick
.walk_over:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
.tick:
    jp func_275f

; A new walk; a throw only when its facing is the way to the character
; (the new angle is a main direction, so its facing is angle / 8).
.turn:
    call func_0c_478f
    call func_1e52          ; the angle to the character
    add a, 4
    and $18
    ld h, d
    ld l, hittable_object + obj_angle
    cp [hl]
    ret nz
    ld b, $21
    call new_linked_secondary
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ret

; The projectile clears related_object2 when it is back.
.wait:
    ld h, d
    ld l, hittable_object + obj_related_object2 + 1
    ld a, [hl]
    and a
    jr nz, .tick
    .assert $ == $478F

; A walk: its time, state 8, a random main direction and the facing.
func_0c_478f:
    call func_042f
    and 3
    ld hl, object80_0a_walk_time_table
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 8
    call angle_random_straight
    jp face_angle
    .assert $ == $47A7

object80_0a_walk_time_table:
    .db $30, $40, $50, $60
    .assert $ == $47AB

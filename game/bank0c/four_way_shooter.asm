; Id 0x09: walks the four main directions, and between walks pauses or
; stands and fires a straight shot along its facing. Variants 2-4 turn to
; the character first; variant 4 is gone for good once defeated.
    .include "shared_names.inc"
    .bank $0C

    .org $45AB
func_0c_45ab:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; frozen
    jr z, .defeated
    dec a
    ret z                   ; hit
    jp knockback_then_check_animated

.defeated:
    ld h, d
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 4
    jp nz, func_27ce        ; the defeat path
    ld hl, unique_enemy_defeated
    set 0, [hl]
    jp func_27ce

.run:
    call aim_freeze_override
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .idle, .idle, shooter09_held, shooter09_aim, launched_state, .idle, .idle
    .dw shooter09_decide, shooter09_pause, shooter09_walk, shooter09_fire

.first:
    ld h, d
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 4
    jr nz, .set_up
    ld a, [unique_enemy_defeated]
    rra
    jp c, func_2e28         ; already defeated once
.set_up:
    ld a, [hl]
    rra
    ld a, $14
    jr nc, .speed
    ld a, $1E
.speed:
    call start_visible
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_local_3f
    set 4, [hl]
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    ld hl, object80_09_fire_mask_table
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_local_32
    ld [hl], a
    ld e, a
    ld bc, $1803
    call random_masked
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld a, c
    call shooter09_walk_time
    jp face_angle
.idle:
    ret
    .assert $ <= $4632

    .org $4632
object80_09_fire_mask_table:
    .db $07, $07, $03, $03, $01
    .assert $ == $4637

; Held by another record until it lets go.
shooter09_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, .none, .none, land_state8
.none:
    ret

; Drawn to the frozen aim point, in main directions.
shooter09_aim:
    ld a, [aim_freeze]
    and a
    jr nz, .frozen
    ld e, hittable_object + obj_state
    ld a, 8
    ld [de], a
    ret
.frozen:
    call reaim
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, 4
    and $18
    ld [hl], a
    call face_angle
    call large_move_set0
    jp func_275f            ; animation tick

; The pause ends in a walk, one time in four toward the character.
shooter09_pause:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld e, $03
    ld bc, $0318
    call random_masked
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], c
    ld a, e
    push bc
    call shooter09_walk_time
    pop bc
    ld a, b
    and a
    call z, angle_toward_straight
    jp face_angle
    .assert $ <= $468B

    .org $468B
object80_09_pause_time_table:
    .db $1E, $2D, $3C, $4B, $2D, $3C, $4B, $5A
    .assert $ == $4693

; local_30 = walk time A.
shooter09_walk_time:
    ld hl, object80_09_walk_time_table
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_local_30
    ld [hl], a
    ret

; Walk until the time runs out; a wall turns it at random.
shooter09_walk:
    ld h, d
    ld l, hittable_object + obj_local_30
    dec [hl]
    jr nz, .go
    ld l, hittable_object + obj_state
    ld [hl], 8
    ret
.go:
    call large_move_set1
    jr nz, .tick
    call angle_random_straight
    call face_angle
.tick:
    jp func_275f            ; animation tick
    .assert $ <= $46B6

    .org $46B6
object80_09_walk_time_table:
    .db $19, $21, $29, $31
    .assert $ == $46BA

; Fire one time in (mask + 1), else pause.
shooter09_decide:
    call func_042f
    ld h, d
    ld l, hittable_object + obj_local_32
    and [hl]
    jr z, .fire
    ld hl, object80_09_pause_time_table
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 9
    ret
.fire:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 2
    ret c                   ; variants 0 and 1 fire where they walked
    call angle_toward_straight
    jp face_angle
    .assert $ <= $46E6, "id 0x09 runs into id 0x0A"

    .org $7F00
; After the wait, the shot along the facing, with its sound when made.
shooter09_fire:
    call count_down
    ret nz
    ld [hl], $20
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld b, $18
    call new_linked_secondary
    ret nz
    ld a, $51
    jp func_0c74            ; sound
    .assert $ <= $7F15

; Hittable object 0x14: wanders slowly and rushes, speeding up, along a row
; or column once the character comes into line, until a wall stops it. Hits
; of collision types 1-3 and 0x0D knock it down: it bounces away, lies for
; 180 frames and hops up again.
    .include "shared_names.inc"

    .bank $0C
    .org $51F3
func_0c_51f3:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    dec a
    jr nz, .knocked_back
    ; a hit: a new one on the ground ends the bounce of the last
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    jr z, .type
    ld l, hittable_object + obj_z
    bit 7, [hl]
    jr nz, .type
    ld l, hittable_object + obj_local_30
    ld [hl], 0
.type:
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    cp $8D
    jr z, .down
    and $7F
    dec a
    cp 3
    jr nc, .run             ; other types: the state runs as usual
.down:
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0B
    ret z
    ld [hl], $0B
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $4E
    ld l, hittable_object + obj_counter
    ld [hl], $B4
    ld l, hittable_object + obj_knockback_angle
    ld a, [hl]
    xor $10                 ; away from the push
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld bc, $FE80
    call func_2358          ; speed_z
    ld a, $52
    call func_0c74
    ld a, 1
    jp func_2772
; Knocked down, the knock-back bounces; the count holds until it is over.
.knocked_back:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and a
    jp z, knockback_then_check_animated
    ld c, $18
    call func_232b          ; carry once the bounce is over
    sbc a, a
    inc a
    ld h, d
    ld l, hittable_object + obj_knockback_counter
    ld [hl], a
    ld l, hittable_object + obj_knockback_angle
    ld c, [hl]
    ld b, $23
    jp probe_move_angle
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw rusher_setup, rusher_nothing, rusher_nothing, rusher_nothing, rusher_nothing, launched_state
    .dw rusher_nothing, rusher_nothing, rusher_wander, rusher_rush, rusher_rest, rusher_down
    .dw rusher_hop

rusher_setup:
    call func_0c_531e
    ld a, $0A
    jp start_visible

rusher_nothing:
    ret

rusher_wander:
    ld b, 8
    call func_1fac          ; in line
    jp c, func_0c_532f
    call count_down
    jp z, func_0c_531e
    call walk_move
    jp z, func_0c_531e
    jp func_275f

rusher_rush:
    call count_down2
    call func_0c_5340
    call walk_move
    jp nz, func_275f
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ret

; The rest after a rush, cut short when the character comes into line.
rusher_rest:
    ld b, 8
    call func_1fac
    jp c, func_0c_532f
    call count_down
    jp nz, func_275f
    ld a, $0A
    call start_behaviour
    jp func_0c_531e

; Down for 180 frames, shaking in the last 60.
rusher_down:
    call count_down
    jr z, .up
    ld a, [hl]
    cp $3C
    jr nc, .tick
    and 6
    rrca
    ld hl, rusher_shake_offsets
    add a, l
    ld l, a
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [de], a
.tick:
    jp func_275f
.up:
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $17
    ld l, hittable_object + obj_x
    inc [hl]                ; the shaking left it one pixel to the left
    ld bc, $FE80
    call func_2358
    xor a
    jp func_2772

; The hop up, along the angle of the knock-down.
rusher_hop:
    call walk_move
    call func_275f
    ld c, $18
    call func_1f04
    ret nz
    ld a, $0A
    call start_behaviour
    ld b, $10
    call func_1fac
    jp c, func_0c_532f
    ret
    .assert $ <= $531E

    .org $531E
; A straight angle at random and 0x30-0x60 frames.
func_0c_531e:
    ld bc, $1830
    call random_masked
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld l, hittable_object + obj_counter
    ld a, c
    add a, $30
    ld [hl], a
    ret
    .assert $ == $532F

func_0c_532f:
    call angle_toward_straight
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter2
    ld [hl], $96
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    ret
    .assert $ == $5340

; Five more speed every fourth frame of the rush, up to 0x3C.
func_0c_5340:
    ld e, hittable_object + obj_counter2
    ld a, [de]
    and 3
    ret nz
    ld e, hittable_object + obj_speed
    ld a, [de]
    cp $3C
    ret nc
    add a, 5
    ld [de], a
    ret
    .assert $ == $5350

rusher_shake_offsets:
    .db $01, $FF, $FF, $01
    .assert $ == $5354

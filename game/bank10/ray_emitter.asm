; Two records bound to another through related_object. Id 0x0E: an
; invisible emitter on a scripted maker that sends out a long ray along the
; maker's angle every 15 frames and a spreading pair of short rays every 6;
; a ray that meets the controlled character tells the maker (0xFF in its
; local_3b). Id 0x12: the hold effect on a struck hittable object, which
; pins its health at 1 and drags its height down for 59 frames.
    .include "shared_names.inc"

    .bank $10

; Any status ends an id 0x0E record: they never take part in collisions.
    .org $4918
func_10_4918:
    jp nz, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw ray_emitter, func_10_498d, ray_short, ray_short

ray_emitter:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .running
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl+], a
    ld [hl], a
    ret
.running:
    xor a
    call func_211e
    ld a, [hl]
    and a
    jp z, func_3eba
    ld a, l
    add a, obj_angle
    ld l, a
    ld a, [hl]
    ld e, secondary_object + obj_angle
    ld [de], a
    call func_222f
    call func_10_40a7
    jp nz, ray_emitter_pair
    ld [hl], $0F
    ld l, secondary_object + obj_angle
    ld b, [hl]
    ld c, 0
    ld e, 1
    call func_10_496b
    jp ray_emitter_pair
    .assert $ <= $496B

; A ray of sub_id E, param C and angle B at the emitter, bound to its maker.
; NZ when no record was free.
    .org $496B
func_10_496b:
    call func_3ea7
    ret nz
    ld [hl], $0E
    inc l
    ld [hl], e
    inc l
    ld [hl], c
    ld a, l
    add a, obj_angle - obj_param
    ld l, a
    ld [hl], b
    call func_21fd
    ld l, secondary_object + obj_related_object
    ld e, l
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    jp ray_keep_maker_id
    .assert $ <= $498D

; The long ray: radii by whether its angle is mainly vertical.
    .org $498D
func_10_498d:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, ray_flight
    inc a
    ld [de], a
    ld e, secondary_object + obj_angle
    ld a, [de]
    add a, 4
    and 8
    rrca
    rrca
    ld hl, ray_radius_table
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    call func_2495
    jp ray_set_velocity

; The overlap is tested where the ray is, the wall where it lands.
ray_flight:
    call func_1c35
    jp c, ray_report
    call func_1fc6
    call func_1475
    ret z
    jp func_3eba
    .assert $ <= $49C2

; (radius_y, radius_x): mainly vertical, mainly horizontal.
    .org $49C2
ray_radius_table:
    .db 2, 1, 1, 2
    .assert $ == $49C6

; The short rays spread (param + 1) x 2 steps to each side and live four
; frames, three of them in flight.
ray_short:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .flying
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], 4
    ld l, secondary_object + obj_param
    ld a, [hl]
    inc a
    add a, a
    ld c, a
    ld l, secondary_object + obj_sub_id
    bit 0, [hl]
    ld l, secondary_object + obj_angle
    ld a, [hl]
    jr nz, .right
    sub c
    sub c
.right:
    add a, c
    and $1F
    ld [hl], a
    jp ray_set_velocity
.flying:
    call func_10_40a7
    jp z, func_3eba
    jr ray_flight

    .assert $ <= $49F5

; Id 0x12. The first frame saves the held object's id and health (pinned at
; 1 meanwhile) and goes on with the hold. Held objects are hittable: their
; record is at 0x80 of their page.
    .org $4C93
func_10_4c93:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, hold_step
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], $3B
    call hold_target
    ld l, hittable_object + obj_id
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    ld l, hittable_object + obj_health
    ld a, [hl]
    inc e
    ld [de], a
    ld [hl], 1
    call func_222f
    call func_1e15
; The bounce comes before the id test: a record that goes is cleared anyway.
hold_step:
    ld c, $10
    call func_232b
    ld h, d
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ld l, hittable_object + obj_id
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jr nz, .gone
    ; Its height is ours; the rest of its position is its own.
    ld e, secondary_object + obj_z
    ld a, [de]
    ld l, hittable_object + obj_z
    ld [hl], a
    call func_222f
    call func_10_40a7
    jp nz, func_28bf
    ; Health back; with none, out of the collision pass.
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ld e, secondary_object + obj_local_31
    ld a, [de]
    ld l, hittable_object + obj_health
    ld [hl], a
    and a
    jr nz, .release
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
.release:
    ld l, hittable_object + obj_invincible_counter
    ld [hl], 0
    ld l, hittable_object + obj_freeze_counter
    ld [hl], 1
.gone:
    jp func_3eba
    .assert $ <= $4CF4

; ---- tails in free room ----

    .org $7F40
; A pair every 6 frames, its spread one step wider each time (of four).
ray_emitter_pair:
    ld h, d
    ld l, secondary_object + obj_counter2
    dec [hl]
    ret nz
    ld [hl], 6
    ld l, secondary_object + obj_param
    ld a, [hl]
    inc a
    and 3
    ld [hl], a
    ld c, a
    ld l, secondary_object + obj_angle
    ld b, [hl]
    ld e, 2
    call func_10_496b
    ld e, 3
    jp func_10_496b

; Ten pixels a frame: four steps of speed 0x64 along the angle.
ray_set_velocity:
    ld e, secondary_object + obj_angle
    ld a, [de]
    ld c, a
    ld b, $64
    ld a, 4
    jp func_210a
    .assert $ <= $7F71

; H = the held object's page. One already gone at the first frame ends the
; hold as one that goes later does, with nothing written into its record.
    .org $7EE2
hold_target:
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ld l, hittable_object + obj_enabled
    ld a, [hl]
    and a
    ret nz
    pop hl
    jp func_3eba
    .assert $ <= $7EEE

; The maker hears of the controlled character by its local_3b, only while
; its page holds the id it had when the ray was made: a maker gone, or a
; record that took its page, is not written.
    .org $7F80
ray_report:
    ld a, obj_id
    call func_211e
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jr nz, .gone
    ld a, l
    add a, $3B - obj_id
    ld l, a
    ld [hl], $FF
.gone:
    jp func_3eba

; The new ray at HL keeps its maker's id in local_30. BC kept.
ray_keep_maker_id:
    push hl
    ld a, obj_id
    call func_211e
    ld a, [hl]
    pop hl
    ld l, secondary_object + obj_local_30
    ld [hl], a
    ret
    .assert $ <= $7FA0

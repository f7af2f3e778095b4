; Things that come down. Id 0x23 is an unseen spawner (sub_id 0 every 0x3C
; frames, sub_id 1 on a cycle of waits) and the drop it makes (sub_id 2),
; which falls faster and faster until y reaches 0xB0. Id 0x27 shows up 64
; pixels above its place, lands in four frames, shakes the screen, throws
; two scripted objects around the landing point and signals its landing to
; the scene that dropped it.
    .include "shared_names.inc"

    .bank $10

; Neither behaviour looks at the status. Any sub_id but 0 and 2 waits as
; a cycling spawner.
    .org $5541
func_10_5541:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    cp 2
    jr z, drip_falling_drop
    ld e, secondary_object + obj_state
    ld a, [de]
    or a
    jr nz, .waiting
    inc a
    ld [de], a
    ret
; A fresh spawner has counter 0, so its first drop comes at its second
; frame. HL = the counter from the step.
.waiting:
    call func_10_40a7
    ret nz
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    or a
    jr nz, drip_cycling_wait
    ld [hl], $3C
; With no free record the drop is skipped: the next wait is already set.
drip_spawn:
    call func_3ea7
    ret nz
    ld [hl], $23
    inc l
    ld [hl], 2
    ld l, secondary_object + obj_local_30
    ld e, secondary_object + obj_local_30
    ld a, [de]
    ld [hl], a
    .assert $ == $556C
func_10_556c:
    jp func_21fd

drip_cycling_wait:
    call func_10_55a2
    jr drip_spawn
    .assert $ <= $5576

; The fall: the velocity is added before it grows, so the first falling
; frame moves 0 and each later one 1/16 pixel more.
    .org $5576
drip_falling_drop:
    ld e, secondary_object + obj_state
drip_drop_state:
    ld a, [de]
    or a
    jr nz, drip_drop_falls
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
drip_show:
    jp func_1e1e
drip_drop_falls:
    ld e, secondary_object + obj_y
    ld a, [de]
    cp $B0
    jp nc, func_3eba
    ld h, d
    ld l, secondary_object + obj_speed
    ld e, secondary_object + obj_y_fraction
    call func_2362
    dec l
    ld a, [hl]
    add a, $10
    ld [hl+], a
    jr nc, drip_drop_animate
    inc [hl]
drip_drop_animate:
    jp func_28bf
    .assert drip_drop_state == $5578
    .assert drip_drop_animate == $559E
    .assert $ <= $55A2

; The cycle index is byte 0x87 of the page: the counter2 of the page's
; hittable record, shared with whatever lives there.
    .org $55A2
func_10_55a2:
    ld e, hittable_object + obj_counter2
    ld a, [de]
    inc a
    and 3
    ld [de], a
    ld hl, drop_wait_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_counter
    ld [de], a
    ret
    .assert $ == $55B2

drop_wait_table:
    .db $3C, $3C, $1E, $1E

; The landing object.
    .org $55B6
func_10_55b6:
    ld e, secondary_object + obj_state
    ld a, [de]
    or a
    jr nz, func_10_55e0
    inc a
lander_set_up:
    ld [de], a
    call func_042f
    and 6
    ld e, secondary_object + obj_local_30
    ld [de], a
    ld e, secondary_object + obj_z
    ld a, $C0
    ld [de], a
; No creator sets a link, so the wait over the controlled character is
; never taken in play.
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    or a
    ret z
    ld e, secondary_object + obj_counter
    ld a, $1E
    ld [de], a
    ldh a, [player_y_copy]
    ld e, secondary_object + obj_y
    ld [de], a
    ldh a, [player_x_copy]
    ld e, secondary_object + obj_x
    ld [de], a
    ret
    .assert lander_set_up == $55BD
    .assert $ == $55E0

; States 1 and 2; E = the state field.
func_10_55e0:
    dec a
    jr nz, lander_visible
lander_waiting:
    call func_10_40a7
    ret nz
    ld a, 2
    ld [de], a
    ld a, $D2
    call func_0c74
    jr drip_show
    .assert lander_waiting == $55E3
    .assert $ == $55F1

; Deleted at the end of its animation before that frame's signal.
lander_visible:
    call func_28bf
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_3eba
    call func_10_560c
    ld e, secondary_object + obj_param
    ld a, [de]
    or a
    ret z
    ld hl, room_vars + $12
    or [hl]
    ld [hl], a
    ret
    .assert $ <= $560C

; The throw bit is cleared whether or not a record is free: no retry.
    .org $560C
func_10_560c:
    ld h, d
    ld l, secondary_object + obj_anim_param
    bit 7, [hl]
    jr z, .place
    res 7, [hl]
    call func_10_564d
.place:
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    ld c, a
    and $0E
    ld hl, landing_radius_table
    rst $10
    ld e, secondary_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld a, c
    and $70
    swap a
    ld hl, landing_height_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_z
    ld [de], a
    bit 0, c
    ret z
    jp lander_shake
    .assert $ <= $5640

    .org $5640
landing_radius_table:
    .db 2, 2, 4, 6, 5, 9, 4, 5
landing_height_table:
    .db $C0, $D0, $E0, $F0, $00
    .assert $ == $564D

; The pair at local_30 + (anim_param AND 0x0E) - 2.
func_10_564d:
    ld h, d
    ld l, secondary_object + obj_local_30
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    and $0E
    add a, [hl]
    sub 2
    ld hl, landing_throw_offsets
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    call func_3ac6
    ret nz
    ld [hl], $08
    jp func_2215
    .assert $ <= $5669

    .org $5669
landing_throw_offsets:
    .db 2, 6, 0, -5, -1, 7, -3, -4, 0
landing_throw_last_dx:
    .db 5
    .assert landing_throw_last_dx == $5672
    .assert $ == $5673

; ---- tail in free room ----

    .org $7F20
; Clears bit 0 of anim_param; C = its value.
lander_shake:
    ld h, d
    ld l, secondary_object + obj_anim_param
    dec [hl]
    ld a, 6
    jp func_24a7
    .assert $ <= $7F29

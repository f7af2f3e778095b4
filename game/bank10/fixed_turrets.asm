; The fixed turrets: id 0x25, an unseen emitter that shoots when the
; controlled character crosses its line of fire, and id 0x2C, a drawn
; turret on a cell it makes solid that shoots at random while in view.
; Both shoot the straight projectile (id 0x1A, sub_id 1) along their
; sub_id's direction, from a few pixels ahead.
    .include "shared_names.inc"

    .bank $10

; The emitter. A 33-frame rest after each shot; while the character
; stays within 16 pixels of the line (either side of the emitter) it
; shoots again as soon as the rest is over.
    .org $65C8
func_10_65c8:
    call fixed_turret_start
    call func_10_40a7
    ret nz
    ; Even sub_ids shoot up or down: measure across in x; odd ones in y.
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rrca
    ld e, secondary_object + obj_x
    ld c, LOW(player_x_copy)
    jr nc, .across
    ld e, secondary_object + obj_y
    dec c
.across:
    ldh a, [c]
    ld b, a
    ld a, [de]
    sub b
    add $10
    cp $21
    ret nc
    ld [hl], $21
    ld hl, fixed_turret_offsets_near
    jr fixed_turret_fire

; The first run: running from now on, the direction turned into an angle
; (sub_id 0-3 times 8). Z when this was the first run.
fixed_turret_start:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    ret nz
    inc a
    ld [de], a
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    swap a
    rrca
    ld e, secondary_object + obj_angle
    ld [de], a
    xor a
    ret
    .assert $ <= $65FF

; The drawn turret. Its count stands still while it is at or past the
; lower or right edge of the view.
    .org $65FF
func_10_65ff:
    call fixed_turret_start
    jr nz, .running
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    call func_28cf
    call func_042f
    and $30
    ld e, secondary_object + obj_counter
    ld [de], a
    call func_2070
    jp func_1e27
.running:
    ldh a, [camera_y]
    add $80
    ld b, a
    ld e, secondary_object + obj_y
    ld a, [de]
    cp b
    ret nc
    ldh a, [camera_x]
    add $A0
    ld b, a
    ld e, secondary_object + obj_x
    ld a, [de]
    cp b
    ret nc
    call func_10_40a7
    ret nz
    call func_042f
    and $60
    add $20
    ld e, secondary_object + obj_counter
    ld [de], a
    ld hl, fixed_turret_offsets_far
    jr fixed_turret_fire
    .assert $ <= $6649

; HL = the turret's table of (dy, dx) by direction. No free record: the
; shot is lost, the rest already begun.
    .org $6649
fixed_turret_fire:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    call func_3ea7
    ret nz
    ld [hl], $1A
    inc l
    inc [hl]
    ld l, secondary_object + obj_angle
    ld e, l
    ld a, [de]
    ld [hl], a
    jp func_2215
    .assert $ <= $6661

    .org $6661
fixed_turret_offsets_near:
    .db -4, 0, 0, 4, 4, 0, 0, -4
fixed_turret_offsets_far:
    .db -8, 0, 0, 8, 8, 0, 0, -8
    .assert $ == $6671

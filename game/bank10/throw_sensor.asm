; An invisible sensor on a scripted object (id 0x17): struck by a
; player-side record of type 4-9 while the controlled character can act, it
; throws its host in bouncing arcs and carries it along. sub_id 1 aims at
; the first character and tells the host by 0xFF in its collision_result.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A.
    .org $4FBC
func_10_4fbc:
    jr z, .step
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    add a, a
    ld hl, launch_trigger_types
    rst $18
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    and $1F
    call func_0205
    jr z, .step
    call func_1ce6
    jr nc, .step
    ; Out of the collision pass: a second strike cannot restart the throw.
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and a
    jr z, .step
    call sensor_signal_page
    ld l, scripted_object + obj_collision_result
    ld [hl], $FF
.step:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw sensor_take_host, sensor_armed, sensor_throwing

; The host's size, position and id; it is not followed while armed.
sensor_take_host:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ld l, scripted_object + obj_id
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    call func_222f
    ld l, scripted_object + obj_radius_y
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    jp func_2495
    .assert $ <= $500E

; Armed: gone with its host.
    .org $500E
sensor_armed:
    call func_10_5015
    ret z
    jp func_3eba
    .assert $ <= $5015

; Z while the record at related_object still has the id taken at the start.
    .org $5015
func_10_5015:
    ld h, d
    ld l, secondary_object + obj_related_object
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $501B
func_10_501b:
    inc l
    jp sensor_host_id
    .assert $ <= $501F

; Throwing, gone with its host. The first step aims and rises without
; moving.
    .org $501F
sensor_throwing:
    call func_10_5015
    jp nz, func_3eba
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, sensor_arcs
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_speed
    ld [hl], $28
    ; The host gets its ground effects (a shadow while airborne).
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ld l, scripted_object + obj_draw_flags
    set 6, [hl]
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $10
    call nz, func_1e5a
    ld e, secondary_object + obj_angle
    ld [de], a
    jp sensor_rise
    .assert $ <= $504A

; The first arc flies over walls; on landing the later arcs take over in
; the same frame. A = sub_state.
    .org $504A
sensor_arcs:
    dec a
    jr nz, .later
    ld c, $18
    call func_232b
    jr z, .landed
    call func_1fdb
    jr sensor_carry_host
.landed:
    ld l, secondary_object + obj_sub_state  ; H = D after a landing
    ld [hl], 2
.later:
    ld c, $18
    call func_232b
    jr nc, func_10_5073
    call func_10_5073
    jp func_3eba

sensor_carry_host:
    ld h, d
    ld l, secondary_object + obj_related_object
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_21fd
    .assert $ <= $5073

; Moves unless its own spot is solid, and puts the host where it is.
    .org $5073
func_10_5073:
    call func_14b5
    call nc, func_1fdb
    jr sensor_carry_host
    .assert $ <= $5081

; Bit n of a row: a strike by type n throws. One row per sub_id.
    .org $5081
launch_trigger_types:
    .db $F0, $03, $00, $00
    .db $F0, $03, $00, $00
    .assert $ == $5089

; ---- tails in free room ----

    .org $7F00
sensor_host_id:
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_local_30
    cp [hl]
    ret

sensor_rise:
    ld bc, $FEC0
    jp func_2358

    .assert $ <= $7F0C

; H = the host's page for the signal; a host gone, or a record of another
; id on its page, gets none, and the throw goes on to its host test. In
; free room past the bank's last routine.
    .org $7EEE
sensor_signal_page:
    call func_10_5015
    jr nz, .other
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ret
.other:
    pop hl
    jp func_10_4fbc.step
    .assert $ <= $7F00

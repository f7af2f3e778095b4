; The ring of eight id-0x53 records around a centre point and its two
; spawners. Inward records appear 56 px out in their direction and fly at
; the centre; outward ones appear at the centre and fly away. Between
; flights each waits, hidden, 1-8 frames. A purely visual effect that also
; runs while the secondary loop is restricted.
    .include "shared_names.inc"

    .bank $10

; First run: running also in the restricted loop, the flight angle the
; opposite of the start direction. Any record's start withdraws a stop
; request, so a new ring cancels a stop the old one has not seen yet.
    .org $5DBF
ring_object_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_enabled
    set 7, [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $78
    ld l, secondary_object + obj_param
    ld a, [hl]
    add a, a
    add a, a
    xor $10
    ld l, secondary_object + obj_angle
    ld [hl], a
    xor a
    ld [ring_stop_request], a
ring_object_wait:
    call func_042f
    and 7
    inc a
    ld h, d
    ld l, secondary_object + obj_counter2
    ld [hl], a
    ret
    .assert $ <= $5DEB

; The status is not read. The stop request is tested before the time; a
; time of 0xFF never runs out, and one of 0 wraps to it.
    .org $5DEB
func_10_5deb:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr z, ring_object_start
    ld a, [ring_stop_request]
    and a
    jp nz, func_3eba
    ld e, secondary_object + obj_counter
    ld a, [de]
    inc a
    jr z, .running
    dec a
    dec a
    ld [de], a
    jp z, func_3eba
.running:
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, ring_object_flying
    ld e, secondary_object + obj_counter2
    ld a, [de]
    dec a
    ld [de], a
    ret nz
    ld e, secondary_object + obj_sub_state
    inc a
    ld [de], a
    ; Animations 0-7 fly inwards, 8-15 outwards.
    ld e, secondary_object + obj_local_32
    ld a, [de]
    add a, a
    add a, a
    add a, a
    ld h, d
    ld l, secondary_object + obj_param
    add a, [hl]
    call func_28cf
    call func_10_5e80
    jp func_1e42

; The flight ends with the animation entry marked 0xFF.
ring_object_flying:
    call func_1fdb
    call func_28bf
    ld h, d
    ld l, secondary_object + obj_anim_param
    ld a, [hl]
    inc a
    ret nz
    ld l, secondary_object + obj_sub_state
    ld [hl], a
    call func_1e39
    jr ring_object_wait
    .assert $ <= $5E56

; Spawn a ring: L = frames it lasts (0xFF none), B, C = centre y, x. The
; records get directions 7 down to 0 as they are made; when the records run
; out the lowest directions are missing. The sound is queued all the same.
; BC and DE kept.
    .org $5E56
func_10_5e56:
    ld a, 1
    jr ring_spawn
    .assert $ == $5E5A
func_10_5e5a:
    xor a
ring_spawn:
    ldh [hram_temp + 1], a
    push de
    ld e, l
    ld d, 8
.record:
    call func_3ea7
    jr nz, .done
    ld [hl], $53
    ld l, secondary_object + obj_counter
    ld [hl], e
    ld l, secondary_object + obj_local_30
    ld [hl], b
    inc l
    ld [hl], c
    inc l
    ldh a, [hram_temp + 1]
    ld [hl], a
    dec d
    ld l, secondary_object + obj_param
    ld [hl], d
    jr nz, .record
.done:
    pop de
    ld a, $5C
    jp func_0c74
    .assert $ == $5E80

; Inward: 56 px from the centre in the start direction, which is kept as
; the direction. Outward: the centre itself.
func_10_5e80:
    ld h, d
    ld l, secondary_object + obj_local_30
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    inc l
    ld a, [hl]
    and a
    jr nz, .centre
    ld l, secondary_object + obj_param
    ld a, [hl]
    add a, a
    add a, a
    ld e, secondary_object + obj_direction
    ld [de], a
    ld a, $38
    jp func_20cc
.centre:
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    ret
    .assert $ <= $5EA0

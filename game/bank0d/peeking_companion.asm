; Id 0x56: a small companion glued to the scripted object that made it, at
; the offset its own animation picks, so that it hides and peeks out in
; turn. Any status, or bit 7 of room_vars, breaks it away: it sets that bit
; itself, so every companion of the room goes, then falls and is gone.
    .include "shared_names.inc"
    .bank $0D

    .org $7552
func_0d_7552:
    ld e, hittable_object + obj_state
    jr z, .run
    ld a, 2                 ; hit, frozen or defeated: break away
    ld [de], a
.run:
    ld a, [de]
    rst $00
    .assert $ == $755B
    .dw peeking_companion_start, peeking_companion_follow
    .dw peeking_companion_break, peeking_companion_fall

peeking_companion_start:
    call step_state
    call func_1e15
    jr func_0d_7581

; The bit seen here takes effect next frame.
peeking_companion_follow:
    ld a, [room_vars]
    bit 7, a
    jr z, .tick
    ld e, hittable_object + obj_state
    ld a, 2
    ld [de], a
.tick:
    call func_275f
    jr func_0d_7581
    .assert $ <= $7581

    .org $7581
; At the host's position plus the offsets of the row anim_param picks, 8
; pixels up; a sound just before it peeks out.
func_0d_7581:
    ld a, obj_y
    call func_2122
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld h, d
    ld l, hittable_object + obj_state
    ld a, [hl]
    dec a
    jr nz, .place
    ld l, hittable_object + obj_anim_param
    ld a, [hl-]
    and a
    jr nz, .place
    ld a, [hl]              ; anim_counter
    dec a
    jr nz, .place
    ld a, $92
    call func_0c74
.place:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    add a, a
    add a, a
    add a, low(peeking_companion_offsets)
    ld l, a
    ld h, high(peeking_companion_offsets)
    ld a, [hl+]
    add a, b
    ld e, hittable_object + obj_y
    ld [de], a
    ld a, [hl+]
    add a, c
    ld e, hittable_object + obj_x
    ld [de], a
    ld e, hittable_object + obj_z
    ld a, $F8
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_radius_y
    ld [de], a
    inc e
    ld [de], a
    ret
    .assert $ <= $75C1

    .org $75C1
; y offset, x offset, radius, unused; by anim_param.
peeking_companion_offsets:
    .db -40, -32, 0, 0
    .db 6, -10, 0, 0
    .db 8, -16, 6, 0
    .db 4, -20, 8, 0
    .db 7, -16, 6, 0
    .db 5, -10, 0, 0
    .assert $ == $75D9

; Collisions end for good, palette 1, the break animation; the room's bit
; tells the other companions. Then it stays put until the animation's
; param has bit 7.
peeking_companion_break:
    inc e
    ld a, [de]
    and a
    jr nz, .broken
    inc a
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_collision_flags
    ld b, obj_freeze_counter - obj_collision_flags + 1
    call func_044b
    ld e, hittable_object + obj_health
    inc a
    ld [de], a
    ld e, hittable_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    call func_2772
    ld hl, room_vars
    set 7, [hl]
    jp func_0d_7581
.broken:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    rlca
    jp nc, func_275f
    xor a
    ld [de], a
    call step_state
    inc l
    ld [hl], a
    jp func_0d_7581

; Falls a pixel a frame while the param is neither 0 nor bit 7, which ends
; it.
peeking_companion_fall:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    rlca
    jp c, func_2e28
    ld h, d
    ld l, hittable_object + obj_y
    inc [hl]
    ret
    .assert $ <= $761E

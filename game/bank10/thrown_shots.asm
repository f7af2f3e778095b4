; Ids 0x4B and 0x4D: a projectile held above its maker for 0x1E frames and
; then thrown at the character. Hit back, it flies away from the character
; and harms the maker's partner if it meets it. The maker and the partner
; are read through the links unchecked; only the pair is written.
    .include "shared_names.inc"

    .bank $10

    .org $5995
func_10_5995:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $83
    jp z, func_3eba
    cp $80
    jr z, .run
    call func_1e52
    xor $10
    ld e, secondary_object + obj_angle
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 3
    ld l, secondary_object + obj_speed
    ld [hl], $64
.run:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0D
    jp nc, thrown_shot_vanish
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw thrown_shot_start, thrown_shot_held, thrown_shot_flying, thrown_shot_knocked
    .assert $ <= $59CB

    .org $59CB
; Up to the link's first use this runs in the interpreter.
thrown_shot_start:
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 1
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_draw_flags
    ld [hl], $81
    ld l, secondary_object + obj_id
    ld c, [hl]
    ld a, obj_related_object
    .assert $ == $59E1
    call func_211e
    ; The partner is the maker's own link.
    ld a, [hl+]
    ld e, secondary_object + obj_related_object2
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld a, c                 ; 0xBA for id 0x4B, 0xBB for 0x4D
    srl a
    add a, $95
    call func_0c74
; Held 22 pixels above the maker, on the ground, until the count runs out.
thrown_shot_held:
    call func_10_40a7
    jr z, .throw
    ld a, obj_y
    call func_211e
    ld a, [hl+]
    add a, $EA
    ld e, secondary_object + obj_y
    ld [de], a
    inc l
    ld a, [hl]
    ld e, secondary_object + obj_x
    ld [de], a
    ld e, secondary_object + obj_z
    xor a
    ld [de], a
    jp func_28bf
.throw:
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
thrown_shot_flying:
    call func_1fdb
    call func_10_407e
    jp z, func_3eba
    jp func_28bf
; Hit back: only the partner stops it.
thrown_shot_knocked:
    xor a
    call func_2122
    call func_1d18
    jr nc, thrown_shot_flying
    jp thrown_shot_strike

    .org $5A4E
thrown_shot_vanish:
    call func_24ad
    jp func_3eba
    .assert $ <= $5A54

; The strike on the partner, HL on its page: the partner and the maker lose
; health only while their records are in use and hold the pair (id 0x03),
; where a freed record was given health 0xFF and the partner a count too,
; and a record that took a page was hurt in their place.
    .org $7C40
thrown_shot_strike:
    ld l, hittable_object + obj_enabled
    ld a, [hl+]
    and a
    jr z, .maker
    ld a, [hl]
    cp $03
    jr nz, .maker
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $14
    ld l, hittable_object + obj_health
    dec [hl]
    jr nz, .maker
    ld l, hittable_object + obj_local_32
    set 6, [hl]
.maker:
    xor a
    call func_211e
    ld a, [hl+]
    and a
    jr z, .sound
    ld a, [hl]
    cp $03
    jr nz, .sound
    ld l, hittable_object + obj_health
    dec [hl]
.sound:
    ld a, $63
    call func_0c74
    jp func_3eba
    .assert $ <= $7C70

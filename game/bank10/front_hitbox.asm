; Two secondary objects a hittable object leaves beside itself. Id 0x1D: an
; invisible box in front of its owner, by the owner's facing, that passes
; the knock-back of an attack on to the owner. Id 0x20: a visible hazard
; that stays where it was made for 180 frames.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A. A player character's body (0x80)
; and type 0x0A pass nothing on.
    .org $5249
func_10_5249:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $80
    jr z, .run
    cp $8A
    jr z, .run
    ld a, obj_id
    call front_hitbox_owner
    ld e, secondary_object + obj_invincible_counter
    ld a, [hl]
    and a
    jr nz, .knock_back
    ld a, [de]
    ld [hl], a
.knock_back:
    inc l
    inc e
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
.run:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .later
    inc a
    ld [de], a
    call func_211e          ; A = 1: the owner's id
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    ld e, secondary_object + obj_local_3e
    ld a, 4
    ld [de], a
    jr front_hitbox_place
.later:
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    call func_10_52d6
    jp nz, func_3eba
; In front of the owner (H its page) by its facing quarter and its
; animation's param.
front_hitbox_place:
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, 4
    and $18
    rrca
    ldh [hram_temp + 1], a
    ld b, a
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    add a, a
    add a, b
    add a, low(front_hitbox_offset_table)
    ld c, a
    ld b, high(front_hitbox_offset_table)
    ld a, [bc]
    ld l, hittable_object + obj_y
    add a, [hl]
    ld e, secondary_object + obj_y
    ld [de], a
    jp front_hitbox_x
    .assert $ <= $52B0

; (dy, dx) by quarter (up, right, down, left) and anim_param 0 or 1.
    .org $52B0
front_hitbox_offset_table:
    .db -8, 4, -10, 4
    .db 4, 7, 4, 9
    .db 7, -4, 9, -4
    .db 4, -7, 4, -9
; (radius_y, radius_x): up or down, right or left.
front_hitbox_radius_table:
    .db 5, 2, 2, 5
    .assert $ == $52C4


front_hitbox_size:
    ldh a, [hram_temp + 1]
    and 4
    rrca
    ld hl, front_hitbox_radius_table
    rst $10
    ld a, [hl+]
    ld e, secondary_object + obj_radius_y
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret


; NZ when the owner's id is not the one taken at the start. A frozen or
; defeated owner, or one marked by local_30 bit 0 or local_3f bit 1, keeps
; the box out of the collision pass. H = the owner's page.
    .org $52D6
func_10_52d6:
    ld a, obj_id
    call func_211e
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    ret nz
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    jr nz, .off
    ld l, hittable_object + obj_health
    ld a, [hl]
    and a
    jr z, .off
    ld l, hittable_object + obj_freeze_counter
    ld a, [hl]
    and a
    jr nz, .off
    ld l, hittable_object + obj_local_3f
    bit 1, [hl]
    ret z
.off:
    ld e, secondary_object + obj_collision_flags
    ld a, [de]
    and $7F
    ld [de], a
    cp a
    ret
    .assert $ <= $52FF

; Id 0x20: the status is not looked at.
    .org $53DF
func_10_53df:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .living
    inc a
    ld [de], a
    ld e, secondary_object + obj_counter
    ld a, $B4
    ld [de], a
    jp func_1e27
.living:
    jp lingering_hazard_living
    .assert $ <= $53F7

; ---- tail in free room ----

    .org $7F0C
front_hitbox_x:
    inc c
    ld a, [bc]
    ld l, hittable_object + obj_x
    add a, [hl]
    ld e, secondary_object + obj_x
    ld [de], a
    jp front_hitbox_size

lingering_hazard_living:
    call func_10_40a7
    jp z, func_3eba
    jp func_28bf
    .assert $ <= $7F20

; HL = the owner's invincible_counter, A = obj_id. A page that holds
; another id than the one taken at the start gets nothing passed on; the
; run goes on as after a touch. In free room past the bank's last routine.
    .org $7ED2
front_hitbox_owner:
    call func_211e
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jr nz, .other
    ld l, hittable_object + obj_invincible_counter
    ret
.other:
    pop hl
    jp func_10_5249.run
    .assert $ <= $7EE2

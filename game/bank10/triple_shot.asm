; The delayed triple shot (id 0x40) of a boss: the record the boss makes
; aims at the player and makes two companions three angle steps to either
; side. All three wait unseen (but hittable) for 40 frames, then start 16
; pixels up and left of wherever the boss is by then and fly straight at 2
; pixels a frame through four palettes, until hit or a wall ahead.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A: any touch or health 0 ends it.
    .org $7037
func_10_7037:
    jp nz, func_3eba
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw triple_shot_setup, triple_shot_wait, triple_shot_fly
    .assert $ == $7044

; It stays at the boss's position, not drawn.
triple_shot_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $28
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and a
    ret nz
    jr triple_shot_aim
    .assert $ == $7056

; DE = the state. The aim of the set-up stays; the start is where the boss
; is now.
triple_shot_wait:
    call func_10_40a7
    ret nz
    ld a, 2
    ld [de], a
    xor a
    call func_211e
    ld bc, $F0F0
    call func_2232
    jp func_1e15
    .assert $ == $706A

; The wall test comes after the move. The palette steps on frames whose
; tick differs in bit 0 from the record's page.
triple_shot_fly:
    call func_1fdb
    call func_10_407e
    jp z, func_3eba
    ld a, [frame_tick]
    xor d
    rrca
    ret nc
    ld e, secondary_object + obj_attributes
    ld a, [de]
    inc a
    and 3
    ld [de], a
    ret
    .assert $ == $7081

triple_shot_aim:
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    ld c, 3
    .assert $ == $7089
    call triple_shot_companion
    ld c, $FD
; C = the angle step. No record free: that companion is missing.
triple_shot_companion:
    call func_3ea7
    ret nz
    ld [hl], $40
    inc l
    inc [hl]
    call func_21fd
    ld e, secondary_object + obj_angle
    ld a, [de]
    add a, c
    and $1F
    ld l, e
    ld [hl], a
    ld e, secondary_object + obj_related_object
    ld l, e
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    ret
    .assert $ == $70AA

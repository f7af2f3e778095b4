; Id 0x23: a small creature that rests and hops, mostly a short hop in one
; of eight directions, now and then a long one toward the character. It is
; defeated at once while an item-use record marks the player busy.
    .include "shared_names.inc"
    .bank $0C

    .org $5C14
func_0c_5c14:
    call hazard_check
    call func_0c_5cac
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    dec a
    ret z                   ; hit
    jp knockback_then_check_animated
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5C2B
    .dw hopper_start, hopper_idle, hopper_idle, hopper_idle
    .dw hopper_idle, launched_state, hopper_idle, hopper_idle
    .dw hopper_rest, hopper_hop
    .assert $ == $5C3F

; The table leaves this routine's low byte in A: the speed stored is 0x3F.
hopper_start:
    call start_behaviour
    call func_042f
    and $3F
    inc a
    ld e, hittable_object + obj_counter
    ld [de], a
    jr hopper_hop.grounded
hopper_idle:
    ret

; A short hop at random unless the draw comes out 0: then a long one at
; the character's place of this frame.
hopper_rest:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld bc, $0F1C
    call random_masked
    ld a, b
    and a
    ld a, c
    ld hl, object80_23_hop_table
    jr nz, .aimed
    call func_1e52
    add a, 2
    and $1C
    ld hl, object80_23_hop_table + 4
.aimed:
    ld e, hittable_object + obj_angle
    ld [de], a
    ld e, hittable_object + obj_speed_z
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld e, hittable_object + obj_local_30
    ld a, [hl+]
    ld [de], a
    ld e, hittable_object + obj_speed
    ld a, [hl]
    ld [de], a
    xor a
    call func_2772
    jp func_1dfa            ; draw_flags 0xC1
    .assert $ <= $5C89

    .org $5C89
; speed_z, gravity, speed: the short hop, then the long one.
object80_23_hop_table:
    .db $D8, $FE, $0C, $14
    .db $80, $FE, $0C, $1E
    .assert $ == $5C91

hopper_hop:
    call walk_move
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld c, a
    call func_1f04
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_counter
    ld [hl], $20
.grounded:
    ld a, 1
    call func_2772
    jp func_1e03            ; draw_flags 0xC2
    .assert $ == $5CAC

; Status 3 while the player's item-use records are busy.
func_0c_5cac:
    ld c, a
    ld a, [player_item_busy]
    and a
    ld a, c
    jr z, .keep
    ld a, 3
.keep:
    or a
    ret
    .assert $ == $5CB8

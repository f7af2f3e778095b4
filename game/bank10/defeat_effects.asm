; The effects left where a hittable creature was defeated: an animation on
; the spot, then maybe an item. The creature is counted off only when the
; effect ends, so whatever waits for the room's count is released then.
    .include "shared_names.inc"

    .bank $10

; The flashing effect (id 0x02). counter2 bit 0: count the creature off at
; the end; bit 7: never leave an item.
    .org $4499
func_10_4499:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    call z, func_10_44c8
    call func_28bf
    ld a, [frame_tick]
    rrca
    jr c, .ended
    ld e, secondary_object + obj_attributes
    ld a, [de]
    xor 1
    ld [de], a
.ended:
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    call func_10_44d6
    ld a, [de]
    rla
    jp c, func_3eba
    xor a
    call func_16ba
    jp z, func_3eba
    ld b, 1
    jp func_216e
    .assert $ == $44C8

; First run (A = 0, DE = the state field): animation 1 for a creature that
; was being knocked back.
func_10_44c8:
    inc a
    ld [de], a
    ld e, secondary_object + obj_knockback_counter
    ld a, [de]
    rla
    ld a, 1
    call c, func_28cf
    jp func_1e27
    .assert $ == $44D6

; Counts the creature off when counter2 bit 0 asks for it; E = counter2.
func_10_44d6:
    ld e, secondary_object + obj_counter2
    ld a, [de]
    rrca
    ret nc
    jp func_249f
    .assert $ == $44DE

; The long effect of the large foes (id 0x04): it ends in a run without a
; tick, and leaves an item only when no counted creature is left.
    .org $4524
func_10_4524:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .running
    inc a
    ld [de], a
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $79
    call nz, func_0c74
    jp func_1e15
.running:
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    inc a
    jp nz, func_28bf
    call func_249f
    jp nz, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_3eba
    xor a
    call func_16ba
    jp z, func_3eba
    ld b, 1
    jp func_216e
    .assert $ == $4558

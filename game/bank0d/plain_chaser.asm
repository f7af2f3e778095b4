; Id 0x4D walks at the controlled character all the time, stopping at
; walls; hits knock it back.
    .include "shared_names.inc"
    .bank $0D

    .org $60CF
func_0d_60cf:
    call hazard_check_animated
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_then_check_animated
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $60E3
    .dw func_0d_60f5, func_0d_60fa, func_0d_60fa, func_0d_60fa
    .dw func_0d_60fa, launched_state, func_0d_60fa, func_0d_60fa
    .dw func_0d_60fb
    .assert $ == $60F5

func_0d_60f5:
    ld a, $0F
    jp start_visible
    .assert $ == $60FA
func_0d_60fa:
    ret
    .assert $ == $60FB

; Aimed afresh every frame; the animation is the one set up at the start.
func_0d_60fb:
    call angle_toward
    call walk_move
    jp func_275f
    .assert $ <= $6104

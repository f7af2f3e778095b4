; Id 0x34, a solid object that plays its default animation for ever and
; asks for sound 0x50 on the frames whose animation entry carries 0xFF.
    .include "shared_names.inc"
    .bank $08

; The returns after the state test resume through an entry inside the
; first call.
    .org $6379
    .inside $637A
func_08_6379:
    call func_23b9
    jr nz, .running
    ld a, 1
    ld [de], a
    call func_15e9
.running:
    call func_2686
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    cp $FF
    ret nz
    ld a, $50
    jp func_0c74
    .assert $ == $6392

; Stand-ins for the flyer's flight routines (record D100): the bobbing and
; the clamp do nothing; the steering step turns one step toward local_3d
; every local_3a calls; the flying animation only returns NZ (the animation
; is left out).
    .include "shared_names.inc"
    .bank 5

    .org $659F
func_05_659f:
    ret

    .org $65BE
func_05_65be:
    ld h, d
    ld l, obj_local_3b
    dec [hl]
    ret nz
    dec l
    ld a, [hl+]
    ld [hl], a
    ld l, obj_local_3d
    ld a, [hl]
    jp func_1f92
    .assert $ <= $65D2

    .org $65D2
func_05_65d2:
    or $FF
    ret
    .assert $ <= $65F0

    .org $68AE
func_05_68ae:
    ret

; Stand-ins for the speed profiles and the steering: a profile sets the
; walking speed 0x28 (0x14 on profile 0x88), whatever the ground; the
; steering step changes nothing.
    .include "shared_names.inc"
    .bank 5

    .org $5828
func_05_5828:
    ret

    .org $5BDF
func_05_5bdf:
    ld c, 0
    .assert $ == $5BE1
func_05_5be1:
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $28
    bit 7, c
    ret z
    ld [hl], $14
    ret

; Stand-ins for the bank-0x15 scene routines that the scene steps reach.
    .include "shared_names.inc"
    .bank $15

    .org $63F5
; One class-$40 record from the 5-byte record (id, sub_id, param, y, x) at
; BC, which a test brings; BC ends 5 bytes on. With no record free nothing
; is made and BC stays.
func_15_63f5:
    call func_3ac6
    ret nz
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [bc]
    inc bc
    ld [hl], a
    ret
    .assert $ <= $640D

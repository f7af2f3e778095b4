; The hop of the bank-0x0A figures: one frame of vertical motion under
; gravity 0x20, NZ while in the air; on landing speed_z rises again at one
; pixel a frame, so the hops repeat. H = D then.
    .include "shared_names.inc"
    .bank $0A

    .org $6710
func_0a_6710:
    ld c, $20
    call func_1f04
    ret nz
    ld bc, $FF00
    jp func_2358
    .assert $ <= $671D

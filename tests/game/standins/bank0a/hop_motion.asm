; Stand-in for the hop step of a bank-0x0A behaviour: vertical motion
; under gravity 0x20, NZ while in the air; on landing speed_z = 0xFF00 so
; the next hop starts, H = D.
    .bank $0A

    .org $6710
func_0a_6710:
    ld c, $20
    call $1F04              ; func_1f04
    ret nz
    ld bc, $FF00
    jp $2358                ; func_2358
    .assert $ <= $671D

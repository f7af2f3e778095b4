; Stand-in for the operations of WRAM bank 7 (B = operation, C = its
; parameter): the result B is the setting func_03_4836.result.
    .bank $03

    .org $4836
func_03_4836:
    ld a, [.result]
    ld b, a
    ret
.result:
    .db 0

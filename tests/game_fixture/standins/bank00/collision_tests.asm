; Stand-in for the solid test of a point: any non-zero collision byte makes
; its whole cell solid (the quarter bits and the shape patterns are left
; out). Scenarios build walls of 0x0F cells, solid in every quarter.
    .include "shared_names.inc"
    .bank 0

; B = y, C = x: carry when solid; B, C, D and E kept.
    .org $14BF
func_14bf:
    call func_14a5
    ret z
    scf
    ret
    .assert $ <= $14CA

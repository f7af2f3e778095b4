; Stand-in for loading a chain of object graphics sets: nothing is loaded;
; WRAM bank 1 is mapped, as the routine leaves it.
    .include "shared_names.inc"
    .bank 0

    .org $1632
func_1632:
    ld a, 1
    ldh [$70], a
    ret
    .assert $ <= $1644

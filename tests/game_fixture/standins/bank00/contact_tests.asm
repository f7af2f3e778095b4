; Stand-in for the front-box interaction: carry is its setting
; (func_1b23.hit, bit 0); no record is acted on.
    .include "shared_names.inc"
    .bank 0

    .org $1B23
func_1b23:
    ld a, [.hit]
    rra
    ret
.hit:
    .db 0
    .assert $ <= $1BA1

; The character tests' own code: a probe for the registers at a point, and
; the script table of id 0x2E that ends where id 0x30's entry begins, so
; that its bytes decode across that entry as the game has them.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
probe:
    ret
    .assert $ <= $3FF0

    .bank $08
    .org $5F7E
body_08_5f7e:
    .dw $55E7, $55EA
    .db $EA
func_08_5f83:
    .db $55
    .dw $55F5, $55EA
    .assert $ == $5F88

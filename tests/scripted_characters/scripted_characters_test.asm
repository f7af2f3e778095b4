; The character tests' own code: a probe for the registers at a point, and
; the first bytes of id 0x2E's script table, whose listing is not in this
; image, so that the table decodes across id 0x30's entry as the game has
; it.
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
    .assert $ == $5F83

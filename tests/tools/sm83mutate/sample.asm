; A routine of which the sample test checks one result: the sum it stores
; at $C000. B is left unchecked.
    .bank 0
    .org $0200
sample_sum:
    ld a, [$C001]
    ld c, 3
.add:
    inc a
    dec c
    jr nz, .add
    ld [$C000], a
    ld b, 7                 ; unchecked
    ret

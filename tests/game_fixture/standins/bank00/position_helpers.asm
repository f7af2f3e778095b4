; Stand-in for the centre of a map cell.
    .bank 0

    .org $208A
; Cell C: B = the y of its centre, C = A = the x; carry and Z clear. D, E,
; H and L kept.
func_208a:
    ld a, c
    and $F0
    or $08
    ld b, a
    ld a, c
    swap a
    and $F0
    or $08
    ld c, a
    ret
    .assert $ <= $2099

; Stand-in for the centre of a map cell.
    .include "shared_names.inc"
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

; A = the cell of the record on page D of class active_object_class: it
; sets DE to the record's y and goes on as func_2059. B and E change.
    .org $2054
func_2054:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    .assert $ == $2059
; A = (the byte at DE AND 0xF0) | (the byte at DE + 2) >> 4; B changes and
; E ends two on.
func_2059:
    ld a, [de]
    and $F0
    ld b, a
    inc e
    inc e
    ld a, [de]
    swap a
    and $0F
    or b
    ret
    .assert $ <= $2066

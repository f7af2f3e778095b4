; Stand-ins for the position of the running record and the centre of a map
; cell.
    .include "shared_names.inc"
    .bank 0

    .org $2048
; B = y, C = x of the running record (page D, active_object_class).
func_2048:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ret
    .assert $ <= $2054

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

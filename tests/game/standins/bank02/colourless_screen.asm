; Stand-in for the screen of hardware without colour support. On colour
; hardware it returns at once, as the real one does; otherwise the real
; screen runs a frame loop of its own for good, so the scenario ends here,
; at the sentinel. Its picture and link steps are left out.
    .include "shared_names.inc"
    .bank 2

    .org $4000
func_02_4000:
    ldh a, [hardware_type]
    and a
    ret nz
    jp $3FFE
    .assert $ <= $403E

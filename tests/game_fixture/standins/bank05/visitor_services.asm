; Stand-ins for the flyer's small services (record D100): the low-flight
; height, the catch angle toward the record D000, and the drop selection,
; which finds no drop (state 9, sub-state 0).
    .include "shared_names.inc"
    .bank 5

    .org $6AB7
func_05_6ab7:
    ld h, d
    ld l, obj_z
    ld [hl], $F8
    ld l, obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], 0
    ld l, obj_local_3c
    ld [hl], $16
    ret
    .assert $ <= $6ACA

    .org $6ACA
func_05_6aca:
    call func_1e5a
    and $18
    ret
    .assert $ <= $6AD0

    .org $6AD0
func_05_6ad0:
    ld h, d
    ld l, obj_state
    ld [hl], 9
    inc l
    ld [hl], 0
    ret
    .assert $ <= $6B00

; Stand-ins for the scene helpers of bank 3.
    .include "shared_names.inc"
    .bank 3

    .org $6434
; B object graphics slots from the first: [A][1], [A + 1][1], ...
func_03_6434:
    ld hl, object_gfx_slots
.slot:
    ld [hl+], a
    ld [hl], 1
    inc hl
    inc a
    dec b
    jr nz, .slot
    ret
    .assert $ <= $644C

; The game-flow tests' own code and data: where the known routine addresses
; leave room, in the home bank after func_3eba and in bank 0x20, which holds
; no routines. A test reads what its code saw from the calls of `probe`.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret

; Every hittable record of WRAM bank 1 in use: a room's set-up that a test
; names in bank 0x04's tables, to leave a room load with none free.
every_hittable_in_use:
    ldh a, [$70]
    push af
    ld a, 1
    ldh [$70], a
    ld hl, object_records + hittable_object
.page:
    ld [hl], 1
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
    pop af
    ldh [$70], a
    ret
    .assert $ <= $3FF0, "test code overruns the OAM DMA routine"

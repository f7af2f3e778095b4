; Stand-ins for the hittable-object runner and for clearing object records
; by class.
    .include "shared_names.inc"
    .bank 0

    .org $3554
; The scripted-object records of pages D2-DF: 64 zero bytes each (D040 and
; D140 stay). A = D = 0xE0, Z.
func_3554:
    ld de, $D240
.record:
    ld h, d
    ld l, e
    ld b, object_record_size
    call $044B              ; clear B bytes at HL
    inc d
    ld a, d
    cp $E0
    jr nz, .record
    ret
    .assert $ <= $3566

    .org $2E86
; One frame of the hittable objects: none runs.
func_2e86:
    ret

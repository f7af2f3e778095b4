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

    .org $2E08
; A hittable record: the first with enabled = 0 from D080 up (the kernel's
; free-record search) gets enabled = 1: Z, A = 0, HL = its id byte; NZ and
; HL = E080 when all 16 are in use. Left out: the count of enemies. B
; changed.
func_2e08:
    ld b, 1
    call $20B5              ; the first free hittable record
    ret nz
    inc [hl]
    inc hl
    xor a
    ret
    .assert $ <= $2E12

    .org $2E86
; One frame of the hittable objects: none runs.
func_2e86:
    ret
; The clear of func_3525, in the room its own three bytes leave to this
; stand-in of the hittable runner.
    .org $2E87
.all_records:
    ld hl, object_records
    ld bc, $1000
    call $0451              ; clear BC bytes at HL; A = 0
    ld hl, screen_transition
    ld b, $30
    call $044B
    ld l, low(loaded_gfx_sets)
    dec a
    ld [hl+], a
    inc l
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $2EA0

    .org $3525
; Every object record (D000-DFFF) and the screen-transition block
; (CD00-CD2F) cleared, loaded_gfx_sets bytes 0, 2 and 3 = 0xFF so that the
; next room load reloads. Left out: SVBK = 0 (D000 is cleared as mapped).
func_3525:
    jp func_2e86.all_records
    .assert $ <= $3528

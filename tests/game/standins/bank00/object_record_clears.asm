; Stand-ins for clearing object records and the transition block.
    .include "shared_names.inc"
    .bank 0

; Every object record (WRAM bank 1), then as func_3528.
    .org $3525
func_3525:
    jp .records
    .assert $ <= $3528

    .org $3FD0              ; free room after func_3eba
.records:
    xor a
    ldh [$70], a
    ld hl, object_records
    ld bc, $1000
    call $0451              ; func_0451
    jp func_3528
    .assert $ <= $3FDF

; CD00-CD2F cleared, then loaded_gfx_sets bytes 0, 2 and 3 = 0xFF.
    .org $3528
func_3528:
    ld hl, screen_transition
    ld b, $30
    call $044B              ; func_044b: A = 0 after it
    dec a
    ld l, low(loaded_gfx_sets)
    ld [hl], a
    ld l, low(loaded_gfx_sets + 2)
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $353C

; The class-00 records of pages D6-DF.
    .org $3566
func_3566:
    ld hl, player_side_records
.record:
    ld b, object_record_size
    call $044B              ; func_044b
    ld l, player_object
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    ret
    .assert $ <= $3578

; The class-80 records of pages D0-DF.
    .org $3578
func_3578:
    ld hl, object_records + hittable_object
.record:
    ld b, object_record_size
    call $044B              ; func_044b
    ld l, hittable_object
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    ret
    .assert $ <= $358A

; The class-C0 records of pages D0-DF.
    .org $358A
func_358a:
    ld hl, object_records + secondary_object
.record:
    ld b, object_record_size
    call $044B              ; func_044b: HL on to the next page
    ld l, secondary_object
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    ret
    .assert $ <= $359C

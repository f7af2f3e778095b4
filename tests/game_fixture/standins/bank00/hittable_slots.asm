; Stand-ins for clearing object records of every class and of the
; scripted class.
    .include "shared_names.inc"
    .bank 0

; Every object record, then the transition block.
    .org $3525
func_3525:
    call func_3519
    .assert $ == $3528

; The transition block 0xCD00-0xCD2F cleared; the next room load reloads
; the room's graphics.
func_3528:
    ld hl, screen_transition
    ld b, $30
    call func_044b
    ld a, $FF
    ld [loaded_gfx_sets], a
    ld [loaded_gfx_sets + 2], a
    ld [loaded_gfx_sets + 3], a
    ret
    .assert $ <= $353C

; The scripted-object records of pages D2-DF.
    .org $3554
func_3554:
    ld h, $D2
.page:
    ld l, scripted_object
    ld b, object_record_size
    call func_044b
    inc h
    ld a, h
    cp $E0
    jr nz, .page
    ret
    .assert $ <= $3566

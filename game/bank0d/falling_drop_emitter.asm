; Id 0x5C, an invisible emitter: a secondary object of id 0x26 six pixels
; below it every 16 frames. Sub_id bit 0 starts the rhythm 8 frames late,
; so that two emitters can alternate.
    .include "shared_names.inc"
    .bank $0D

    .org $7642
func_0d_7642:
    dec a
    cp 2
    ret c                   ; status 1 or 2
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $764A
    .dw emitter_start, emitter_release

emitter_start:
    ld h, d
    ld l, e
    inc [hl]                ; state 1
    ld l, hittable_object + obj_z
    ld [hl], $FE
    ld l, hittable_object + obj_sub_id
    bit 0, [hl]
    ret z
    ld l, hittable_object + obj_counter2
    ld [hl], 8
    ret

; A release lost to a full secondary list waits for the next period.
emitter_release:
    call count_down2
    ret nz
    ld [hl], $10
    call func_3ea7
    ret nz
    ld [hl], $26
    ld bc, $0600
    jp func_2215
    .assert $ == $7671

; Id 0x5B, a decoration: its own sprite palette, hidden for a random 1 to
; 8 frames, then shown at the top priority with its animation looping. It
; looks at no status: nothing hits, freezes or defeats it.
    .include "shared_names.inc"
    .bank $0D

    .org $761E
func_0d_761e:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7622
    .dw decoration_start, decoration_wait, func_275f

decoration_start:
    ld h, d
    ld l, e
    inc [hl]                ; state 1
    call func_041a          ; keeps HL
    and 7
    inc a
    inc l
    inc l
    ld [hl], a              ; counter: the delay
    ld a, $B0
    jp func_04e7
    .assert $ <= $7642

; The wait did not fit its room: it lies in the free room at the end of
; the bank.
    .org $7F60
decoration_wait:
    call count_down
    ret nz
    dec l
    dec l
    inc [hl]                ; state 2
    jp func_1e30
    .assert $ <= $7F6A

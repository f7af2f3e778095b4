; Stand-ins for the fall and bounce and the collision radii. Whether the
; bounce has died out is a setting of the stand-in (func_232b.over, bit 0);
; the record is not moved.
    .include "shared_names.inc"
    .bank 0

; Vertical motion of the current record with gravity C: carry once the
; bounce is over. HL is left on the setting: the real one leaves it
; anywhere.
    .org $232B
func_232b:
    jp .bounce
.over:
    .db 0
    .assert $ <= $232F

    .org $3F14              ; free room after func_3eba
.bounce:
    ld hl, .over
    ld a, [hl]
    rra
    ret
    .assert $ <= $3F1A

; radius_y (+0x26) = B, radius_x (+0x27) = C of the current record; HL =
; the address of radius_x.
    .org $2495
func_2495:
    ldh a, [active_object_class]
    or $26
    ld l, a
    ld h, d
    ld [hl], b
    inc l
    ld [hl], c
    ret
    .assert $ <= $249F

; A frames of screen shake on both axes.
    .org $24A7
func_24a7:
    ld hl, screen_shake_timers
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $24AD

; Id 0x29: the segments a hittable object fires ten in a row, 8 pixels a
; frame along its angle; every other one blinks.
    .include "shared_names.inc"

    .bank $10

    .org $576B
func_10_576b:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $83
    jp z, func_3eba
.run:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr z, .start
    dec a
    jr nz, .flying
    ; Its first move goes untested.
    call func_10_40a7
    jr nz, func_10_57be
    dec l
    dec l
    inc [hl]
.flying:
    call func_10_57be
    call func_10_4072
    ret nc
    jp func_3eba
; Four times the step of the angle at 2 pixels a frame; neither moved nor
; shown in this frame.
.start:
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], 2
    ld l, secondary_object + obj_angle
    ld c, [hl]
    ld b, $50
    jr segment_shot_velocity
    .assert $ <= $579D

    .org $579D
; An angle and its opposite share an animation.
segment_animation_by_angle:
    .db $00, $00, $01, $02, $02, $02, $03, $04, $04, $04, $05, $06, $06, $06, $07, $00
    .assert $ == $57AD

segment_shot_velocity:
    ld a, 4
    call func_210a
    ld e, secondary_object + obj_angle
    ld a, [de]
    and $0F
    jp segment_shot_animation
    .assert $ <= $57BE

    .org $57BE
; The velocity move; shown when frame_tick AND sub_id is 0, else hidden.
func_10_57be:
    call func_1fc6          ; leaves H = D
    ld a, [frame_tick]
    ld l, secondary_object + obj_sub_id
    and [hl]
    jp z, func_1e1e
    jp func_1e39
    .assert $ <= $57CF

; The rest of the first frame, in free room at the bank's end.
    .org $7FC0
segment_shot_animation:
    ld hl, segment_animation_by_angle
    rst $10
    ld a, [hl]
    jp func_28cf
    .assert $ <= $7FC8

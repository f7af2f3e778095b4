; The falling drop (id 0x26): made below its creature, it falls straight
; down, speeding up from 1.75 to 3 pixels a frame, then slowing to 1, its
; collision size growing with its animation; gone on the 37th frame after
; its first. Two player-side attacks (types 3 and 0x18) and the record of
; page 0xDD coming close burst it first; the character's body does not.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A.
    .org $6671
func_10_6671:
    jr z, .close
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    and $7F
    cp 3
    jp nc, falling_drop_burst
.close:
    call falling_drop_close
    jp c, falling_drop_burst
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw falling_drop_start, falling_drop_rise, falling_drop_fall
    .assert $ == $668D

; No move in the first frame.
falling_drop_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $16
    ld l, secondary_object + obj_angle
    ld [hl], $10
    ld l, secondary_object + obj_speed
    ld [hl], $46
    ld a, $73
    call func_0c74
    jp func_1e27
    .assert $ == $66A4

; Speeding up by 5 on odd counts, up to 0x78, for 22 frames; then straight
; on into the slowing down in the same frame.
falling_drop_rise:
    call func_10_40a7
    jr nz, falling_drop_rise_step
    ld [hl], $10
    ld l, secondary_object + obj_state
    inc [hl]
; Slowing down by 10 on odd counts; gone when the count runs out.
falling_drop_fall:
    call func_10_40a7
    jp z, func_3eba
    ; A = the count before the step: even means the new one is odd.
    rrca
    jr c, falling_drop_move
    ld l, secondary_object + obj_speed
    ld a, [hl]
    sub $0A
    ld [hl], a
falling_drop_move:
    call func_1fdb
    call func_28bf
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    ld hl, falling_drop_radii
    add a, l
    ld l, a
    ld a, [hl]
    ld e, secondary_object + obj_radius_y
    ld [de], a
    inc e
    ld [de], a
    ret
    .assert $ == $66D2

; Both collision half-sizes by anim_param.
falling_drop_radii:
    .db 2, 4, 6

falling_drop_rise_step:
    rrca
    jr c, falling_drop_move
    ld l, secondary_object + obj_speed
    ld a, [hl]
    cp $78
    jr z, falling_drop_move
    add a, 5
    ld [hl], a
    jr falling_drop_move
    .assert $ <= $66E7

; Carry when the record of page 0xDD, in use or not, is within the
; drop's radii + 9 on both axes, bounds included; no carry as soon as y
; is out.
    .org $66E7
falling_drop_close:
    ld e, secondary_object + obj_radius_y
    ld a, [de]
    add a, 9
    ld c, a
    add a, a
    inc a
    ld b, a
    ld hl, $DD00 + obj_y
    ld e, secondary_object + obj_y
    ld a, [de]
    sub [hl]
    add a, c
    cp b
    ret nc
    ld e, secondary_object + obj_radius_x
    ld a, [de]
    add a, 9
    ld c, a
    add a, a
    inc a
    ld b, a
    ld l, obj_x
    ld e, secondary_object + obj_x
    ld a, [de]
    sub [hl]
    add a, c
    cp b
    ret
    .assert $ == $670C

; A burst effect in the drop's place, when a record is free.
falling_drop_burst:
    call func_24ad
    jp func_3eba
    .assert $ == $6712

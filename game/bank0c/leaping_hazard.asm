; Id 0x29: a hazard that cannot be beaten. The leaper (sub_id 0) waits
; hidden until the character comes within 48 pixels in x, then leaps up the
; screen and back for good, with an effect at each end and a trail of
; fading copies (sub_id 1).
    .include "shared_names.inc"
    .bank $0C

    .org $62A4
func_0c_62a4:
    dec a
    cp 2
    ret c                   ; 1 and 2; defeat, hits and knock-back run on
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $62AC
    .dw leaper_start, leaper_idle, leaper_idle, leaper_idle
    .dw leaper_idle, leaper_idle, leaper_idle, leaper_idle
    .dw leaper_wait, leaper_leap, leaper_return, leaper_hidden
    .dw leaper_trail
    .assert $ == $62C6

; The table leaves this routine's low byte in A: the speed stored is 0xC6.
; A trail takes the leaper's current animation + 1.
leaper_start:
    call start_behaviour
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld [hl], $0C
    ld a, obj_local_30
    call func_211e          ; in the leaper
    ld a, [hl]
    inc a
    call func_2772
    jp func_1e30            ; draw_flags 0x83
leaper_idle:
    ret

; The first leap waits for the character's x alone.
leaper_wait:
    ldh a, [player_x_copy]
    ld h, d
    ld l, hittable_object + obj_x
    sub [hl]
    add a, $30
    cp $61
    ret nc
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_local_31
    ld [hl], a              ; the home row
leaper_start_leap:
    call func_0c_6373
    ret nz                  ; no effect record: again next frame
    call func_1e27          ; draw_flags 0x82
    ld a, 2
    ld e, hittable_object + obj_local_30
    ld [de], a
    call func_2772
    ld bc, $FBC0
    call func_2358          ; H = D
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ret

; A trail every 16 frames of the fast part, and one at the slow top.
leaper_leap:
    call func_275f
    call func_0c_637d
    jr z, .ended
    ld a, [hl]
    and a
    jr z, .top
    call count_down
    ld a, [hl]
    and $0F
    ret nz
    jr .trail
.top:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    call func_2772          ; animation 0
.trail:
    ld b, $29
    call new_hittable       ; sub_id 1
    ret nz
    call func_21fd          ; our y, x, z into it
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ret
.ended:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
leaper_return:
    call func_0c_6373
    ret nz
    call func_042f
    and 3
    ld hl, leaper_wait_times
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    call step_state
    jp func_1e39            ; hidden

leaper_hidden:
    call count_down
    ret nz
    inc [hl]                ; 1: the next frame tries again
    jr leaper_start_leap

leaper_trail:
    call func_275f
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_2e28
    dec a
    jp z, flicker
    jp func_1e39
    .assert $ <= $6373

    .org $6373
; The effect at either end of a leap: Z when made.
func_0c_6373:
    ld bc, $0401
    jp func_24b1
    .assert $ == $6379
leaper_wait_times:
    .db $10, $50, $50, $50
    .assert $ == $637D

; Z when the leap is over (back on the home row), else the gravity step
; with NZ and HL at the high byte of speed_z.
func_0c_637d:
    ld h, d
    ld l, hittable_object + obj_speed_z
    ld e, hittable_object + obj_y_fraction
    call func_2362          ; A = the new y
    ld l, hittable_object + obj_local_31
    cp [hl]
    jr c, .going
    jr z, .going
    ld a, [hl]
    ld [de], a
    dec e
    xor a
    ld [de], a
    ret
.going:
    ld l, hittable_object + obj_speed_z
    ld a, [hl]
    add a, $1C
    ld [hl+], a
    ld a, [hl]
    adc a, 0
    ld [hl], a
    or l
    ret
    .assert $ == $639E

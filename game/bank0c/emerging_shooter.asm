; Id 0x2D: fixed to one spot, it flickers into view, grows out of the
; ground, stays out for about 720 frames firing now and then at the
; character, shrinks, flickers out and stays hidden for 180 frames. The
; player-side object 0x24 defeats it at once, unrecorded.
    .include "shared_names.inc"
    .bank $0C

    .org $65A4
func_0c_65a4:
    jr z, .step
    cp 3
    ret c                   ; frozen
    jp z, func_27c6         ; defeated, recorded for the room
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $9A                  ; caught by the object 0x24
    jp z, func_27c2         ; defeated, not recorded
.step:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw shooter_first_frame, func_0c_65e6, func_0c_65e6, func_0c_65e6
    .dw func_0c_65e6, func_0c_65e6, func_0c_65e6, func_0c_65e6
    .dw shooter_flicker_in, shooter_growing, shooter_out, shooter_shrinking
    .dw shooter_flicker_out, shooter_hidden

; The table leaves the target's low byte, 0xD4, in A: the speed.
shooter_first_frame:
    call start_behaviour
    ld l, hittable_object + obj_local_3f
    set 5, [hl]             ; the object 0x24 catches it
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], a
    .assert $ == $65E6
func_0c_65e6:
    ret

shooter_hidden:
    call count_down
    ret nz
    ld [hl], $3C
    ld l, hittable_object + obj_state
    ld [hl], 8
    xor a
    jp func_2772            ; the growth

shooter_flicker_in:
    .inside $65F6
    call count_down
    jp nz, flicker
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e27            ; draw_flags 0x82

shooter_shrinking:
    call shooter_tick
    ret z
    bit 7, a
    jp z, func_0c_6668
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ret

shooter_flicker_out:
    call count_down
    jp nz, flicker
    ld [hl], $B4
    ld l, hittable_object + obj_state
    inc [hl]
    jp func_1e39            ; hidden

shooter_growing:
    call shooter_tick
    ret z
    cp $0F
    jp nz, func_0c_6668
    .inside $6633
    call func_0c_6668
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_counter
    ld [hl], $96
    inc l
    ld [hl], $B4            ; counter2: the time out, in fours of frames
shooter_out:
    call func_0c_6690
    jr nz, .shoot
    ld l, hittable_object + obj_state
    inc [hl]
    .inside $6649
    ld a, 1
    jp func_2772            ; the shrinking
.shoot:
    call count_down
    jr nz, .tick
.at_6652:
    ld [hl], $96
    .inside $6655
    call func_042f
    cp $B4
.at_6659:
    jr nc, .tick
    ld b, $31
    call new_linked_secondary
.tick:                      ; on into the animation step
    jp shooter_tick
    .assert $ <= $6668, "states"

    .org $6668
; The shape of the growth step A: radii and the centre's height.
func_0c_6668:
    ld hl, shooter_shapes - 3
    rst $10
    ld e, hittable_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld e, hittable_object + obj_local_30
    ld a, [de]
    add a, [hl]
    ld e, hittable_object + obj_y
    ld [de], a
    ld e, hittable_object + obj_anim_param
    xor a
    .assert $ == $667D
func_0c_667d:
    ld [de], a
    ret

    .org $6681
; radius_y, radius_x, y offset, by growth step 3, 6, 9, 0x0C, 0x0F.
shooter_shapes:
    .db 6, 4, 0
    .db 8, 4, -7
    .db 11, 4, -9
    .db 15, 4, -12
    .db 18, 4, -14
    .assert $ == $6690

; The time out's clock: Z once counter2 has run out, counted on every
; fourth frame.
func_0c_6690:
    ld a, [frame_tick]
    and 3
    .inside $6697
    jp z, count_down2
    ret
    .assert $ == $6699

; The states' animation step did not fit their room.
    .org $7FC0
; One animation step; A = the entry's parameter, Z when it is 0.
shooter_tick:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    and a
    ret


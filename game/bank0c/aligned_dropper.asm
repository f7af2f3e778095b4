; Id 0x2E: hangs until the character is within 10 px of it across, drops
; until the floor is solid below it, waits 45 frames, rises back at half a
; pixel a frame and rests 24 frames. Nothing defeats it.
    .include "shared_names.inc"
    .bank $0C

    .org $6699
func_0c_6699:
    dec a
    cp 2
    ret c                   ; frozen
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw dropper_first_frame, dropper_idle, dropper_idle, dropper_idle
    .dw dropper_idle, dropper_idle, dropper_idle, dropper_idle
    .dw func_0c_66ce, dropper_watching, dropper_dropping, dropper_landed
    .dw dropper_rising

dropper_first_frame:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], a
    ld l, hittable_object + obj_counter
    inc [hl]                ; the first rest: one frame
    ld l, hittable_object + obj_angle
    ld [hl], $10
    .inside $66CB
    jp start_visible        ; the speed gets the y
dropper_idle:
    ret

    .org $66CE
; Z (A = 0) when the counter ran out and the state went on.
func_0c_66ce:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    xor a
.at_66d6:
    ret

dropper_watching:
    ldh a, [player_x_copy]
    ld h, d
    ld l, hittable_object + obj_x
    sub [hl]
    add a, $0A
    cp $15
    ret nc
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    inc a
    .inside $66EC
    jp func_2772            ; the drop

dropper_dropping:
    ld a, $40
    call func_1f24
    jp nc, fall_speed_limit
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $2D
    ld a, $50
    jp func_0c74

dropper_landed:
    .inside $6704
    call func_0c_66ce
    ret nz
    jp func_2772            ; animation 0

dropper_rising:
    ld h, d
    ld l, hittable_object + obj_y_fraction
    ld a, [hl]
.at_670d:
    sub $80
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl], a
    ld l, hittable_object + obj_local_30
    cp [hl]
    ret nz
    ld l, hittable_object + obj_counter
    ld [hl], $18
    ld l, hittable_object + obj_state
    ld [hl], 8
    ret
    .assert $ <= $6726

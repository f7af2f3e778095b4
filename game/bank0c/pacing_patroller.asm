; Id 0x2C: walks back and forth along a straight line at half a pixel a
; frame, standing 60 frames at each end. Sub_id 0 walks across (first leg
; left), sub_id 1 up and down (first leg down); param is the leg in pixels.
    .include "shared_names.inc"
    .bank $0C

    .org $6517
func_0c_6517:
    jr z, .step
    cp 3
    ret c                   ; frozen
    jp z, func_27ce         ; defeated
    cp 5
    jp z, knockback_step
.step:                      ; run or hit
    call sub_id_and_state
    jr nc, func_0c_6547
    rst $00
    .dw .first_frame, patroller_idle, patroller_idle, patroller_idle
    .dw patroller_idle, launched_state, patroller_idle, patroller_idle
.first_frame:
    ld a, $14
    call start_behaviour
    jp func_1e27            ; draw_flags 0x82
    .assert $ <= $6546

    .org $6546
patroller_idle:
    ret

func_0c_6547:
    ld a, b
    rst $00
    .dw .across, patroller_up_down
.across:
    ld a, [de]              ; E = state
    sub 8
    rst $00
    .dw patroller_start_across, patroller_walk, patroller_pause
    .assert $ <= $6558

    .org $6558
patroller_up_down:
    ld a, [de]
    sub 8
    rst $00
    .dw patroller_start_up_down, patroller_walk, patroller_pause
    .assert $ == $6562

patroller_start_across:
    ld c, $18
    jr patroller_start
patroller_start_up_down:
    ld c, $10
patroller_start:
    call step_state
    dec l                   ; param
    ld a, [hl]
    add a, a                ; the leg in frames from now on
    ld [hl+], a
    inc l
    inc l
    ld [hl+], a             ; counter
    inc l
    inc l
    ld [hl], c              ; angle
    ret

patroller_walk:
    call count_down
    jr nz, .move
    ld [hl], $3C            ; the stand at the end
    ld l, hittable_object + obj_state
    inc [hl]
.move:
    call func_1fdb
    jp func_275f

patroller_pause:
    call count_down
    jp nz, func_275f
    ld l, hittable_object + obj_param
    ld a, [hl+]
    dec [hl]                ; state 9
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl-], a
    ld a, [hl]              ; direction
    xor 1
    ld [hl], a
    jp func_2772            ; the other leg's animation
    .assert $ <= $65A4, "end"

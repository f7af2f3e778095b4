; Hittable object 0x12: wanders the four directions in random stints; struck
; by collision type 0x1B it stands still for 30 frames and then becomes
; hittable object 0x31 (sub_id 2) in its place.
    .include "shared_names.inc"

    .bank $0C
    .org $5021
func_0c_5021:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    ; hit or knocked back: no knock-back movement, only the change
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    cp $9B
    ret nz
    ld l, hittable_object + obj_state
    ld a, $0A
    cp [hl]
    ret z                   ; a second strike keeps the first delay
    ld [hl], a
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_freeze_counter
    ld [hl], 0
.nothing:
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw changer_setup, .nothing, .nothing, changer_held, .nothing, launched_state
    .dw .nothing, .nothing, changer_stint, changer_walk, changer_struck

changer_setup:
    ld a, $14
    jp start_visible

changer_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, func_0c_5021.nothing, func_0c_5021.nothing, land_state8

; A straight angle at random and 0x40-0xBF frames.
changer_stint:
    call step_state
    ld bc, $187F
    call random_masked
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld l, hittable_object + obj_counter
    ld a, c
    add a, $40
    ld [hl], a
    jp func_275f

changer_walk:
    call count_down
    jr z, .again
    call walk_move
    jr nz, .tick
.again:
    ld h, d
    ld l, hittable_object + obj_state
    dec [hl]
.tick:
    jp func_275f

changer_struck:
    call count_down
    ret nz
    ld bc, $3102
    jp func_2e3a            ; now id 0x31, sub_id 2
    .assert $ <= $50A2

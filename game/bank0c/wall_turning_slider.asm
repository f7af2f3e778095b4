; Id 0x2A: a slider that cannot be beaten. Sub_id 0 stands still; sub_id 1
; slides at half a pixel and turns clockwise at walls; sub_ids 2 and 3 speed
; up to 2.5 pixels, snap to the 8-pixel grid at a wall and try a right and
; a left turn (3: left first) before they go back.
    .include "shared_names.inc"
    .bank $0C

    .org $639E
func_0c_639e:
    dec a
    cp 2
    ret c                   ; 1 and 2; defeat, hits and knock-back run on
    call sub_id_and_state
    jr nc, .by_sub_id
    rst $00
    .assert $ == $63A8
    .dw slider_start, func_0c_63c8, func_0c_63c8, func_0c_63c8
    .dw func_0c_63c8, func_0c_63c8, func_0c_63c8, func_0c_63c8
.by_sub_id:
    ld a, b
    rst $00
    .assert $ == $63BA
    .dw func_0c_63c9, slider_1, slider_2, slider_3
    .assert $ == $63C2

; The table leaves this routine's low byte in A: the speed stored is 0xC2,
; which no sub_id moves with.
slider_start:
    call start_behaviour
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $63C8
func_0c_63c8:
    ret
func_0c_63c9:
    ret                     ; sub_id 0 stands still

; Sub_id 1's dispatch runs in the interpreter (it has no translation).
slider_1:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $63CE
    .dw slider_1_start, slider_1_move, slider_1_stop
    .assert $ == $63D4

slider_1_start:
    call step_state
    call func_0c_649f
    ld e, hittable_object + obj_speed
    ld a, $14
    ld [de], a
    ret
    .assert $ == $63E0

slider_1_move:
    call func_0c_64bf
    jr nz, func_0c_63ea
    jp func_1fdb
    .assert $ <= $63EA

    .org $63EA
; Stopped at a wall for 16 frames.
func_0c_63ea:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ret

; A quarter turn clockwise, tested in the next frame.
slider_1_stop:
    call count_down
    ret nz
    dec l
    dec l
    dec [hl]                ; back to moving
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, 8
    and $18
    ld [hl], a
    ret

slider_2_start:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ret

slider_2:
    ld a, [de]
    sub 8
    rst $00
    .dw slider_2_start, func_0c_6421, slider_2_stop
slider_3:
    ld a, [de]
    sub 8
    rst $00
    .dw slider_3_start, func_0c_6421, slider_3_stop

    .assert $ <= $6421

    .org $6421
; Speeding up; at a wall, snapped to the grid and stopped.
func_0c_6421:
    call func_0c_64fc
    call func_0c_64bf
    jp z, func_1fdb
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    add a, 2
    and $F8
    ld [hl], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    add a, 2
    and $F8
    ld [hl], a
    jp func_0c_63ea

slider_3_start:
    ld e, hittable_object + obj_angle
    ld a, $10
    ld [de], a
    jr func_0c_646a

; A right turn, else a left one, else back untested.
slider_2_stop:
    call count_down
    ret nz
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, 8
    and $1F
    ld [hl], a
    call func_0c_64bf
    jr z, func_0c_646a
    ld a, [de]
    xor $10
    ld [de], a
    call func_0c_64bf
    jr z, func_0c_646a
    ld a, [de]
    sub 8
    and $1F
    ld [de], a
    jr func_0c_646a
    .assert $ <= $646A

    .org $646A
; Moving again, speeding up from a crawl.
func_0c_646a:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ret

; The mirror of sub_id 2: left first.
slider_3_stop:
    call count_down
    ret nz
    ld l, hittable_object + obj_angle
    ld a, [hl]
    sub 8
    and $1F
    ld [hl], a
    call func_0c_64bf
    jr z, func_0c_646a
    ld a, [de]
    xor $10
    ld [de], a
    call func_0c_64bf
    jr z, func_0c_646a
    ld a, [de]
    add a, 8
    and $1F
    ld [de], a
    jr func_0c_646a
    .assert $ <= $649F

    .org $649F
; Sub_id 1 leaves clockwise from the first blocked way among its own, right
; and down; up when none is blocked (left is never tried).
func_0c_649f:
    call func_0c_64bf
    ld a, 8
    jr nz, .store
    ld [de], a
    call func_0c_64bf
    ld a, $10
    jr nz, .store
    ld [de], a
    call func_0c_64bf
    ld a, $18
    jr nz, .store
    xor a
.store:
    ld [de], a
    ret
    .assert $ <= $64BF

    .org $64BF
; Z when both cells ahead are free; E = the angle's offset. Cells past the
; map read whatever follows it.
func_0c_64bf:
    ld e, hittable_object + obj_y
    ld a, [de]
    ld b, a
    ld e, hittable_object + obj_x
    ld a, [de]
    ld c, a
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    ld hl, slider_probe_offsets
    rst $10
    push de
    ld d, high(room_collision_map)
    call func_0c_64dc
    jr nz, .done
    call func_0c_64dc
.done:
    pop de
    ret
    .assert $ == $64DC

; The collision byte at (B + dy, C + dx) from the pair at HL; Z when free.
func_0c_64dc:
    ld a, [hl+]
    add a, b
    and $F0
    ld e, a
    ld a, [hl+]
    add a, c
    swap a
    and $0F
    or e
    ld e, a
    ld a, [de]
    and a
    ret
    .assert $ == $64EC

; Two (dy, dx) points ahead for up, right, down and left.
slider_probe_offsets:
    .db $EF, $F8, $EF, $07
    .db $F8, $10, $07, $10
    .db $10, $F8, $10, $07
    .db $F8, $EF, $07, $EF
    .assert $ == $64FC

; While the count runs, the speed of its sixteenth.
func_0c_64fc:
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and a
    ret z
    dec a
    ld [hl], a
    swap a
    and $0F
    ld hl, slider_speed_steps
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
    .assert $ == $6511
slider_speed_steps:
    .db $64, $50, $3C, $28, $14, $05
    .assert $ == $6517

; Id 0x1E: a swimmer in the water tiles 0xFA-0xFD. It swims right or left
; two pixels deep, turns where the cell ahead is no water, and now and then
; leaps out in an arc with a splash at each end. Sub_id 1 stays put.
    .include "shared_names.inc"
    .bank $0C

    .org $5A8B
func_0c_5a8b:
    jr z, .run
    cp 3
    jr c, .frozen
    jp z, func_27ce         ; defeated
    cp 4
    ret z                   ; hit
    ; Knocked back fast, with every cell that is no water as a wall.
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $50
    call func_0c_5bda
    ld e, hittable_object + obj_knockback_angle
    call move_by_angle_byte
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ret
; Frozen in the air it falls with the runner; at the ground line it is put
; back into the water.
.frozen:
    ld e, hittable_object + obj_z
    ld a, [de]
    and a
    ret nz
    jp func_0c_5b3c
.run:
    call sub_id_and_state
    jr nc, .own
    rst $00
    .dw swimmer_start, swimmer_idle, swimmer_idle, swimmer_idle
    .dw swimmer_idle, launched_state, swimmer_idle, swimmer_idle
.own:
    ld a, b
    and a
    ret nz                  ; sub_id 1 stays put
    ld a, [de]
    sub 8
    rst $00
    .dw swimmer_water, swimmer_air

swimmer_start:
    ld a, $14
    call start_behaviour
    ld l, hittable_object + obj_z
    ld [hl], 2
    ld l, hittable_object + obj_angle
    ld [hl], 8
    call func_1e30          ; draw_flags 0x83
    call func_0c_5bc8
    jp func_0c_5b69
swimmer_idle:
    ret

; The leap time runs only while no lure is out.
swimmer_water:
    ld a, [aim_freeze]
    and a
    jr nz, .swim
    call count_down
    jr z, .leap
.swim:
    call func_0c_5b98
    ret c
    ld e, hittable_object + obj_angle
    ld a, [de]
    xor $10
    ld [de], a
    jp func_0c_5b69
.leap:
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $10
    ld l, hittable_object + obj_z
    ld [hl], 0
    inc l
    ld [hl], $1E            ; speed
    ld l, hittable_object + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FE
    ld b, $03
    call func_24af          ; the splash
    call func_1dfa          ; draw_flags 0xC1
    ld b, 0
    jp func_0c_5b81

; In the air: the apex animation at the top, and forward only over water.
swimmer_air:
    ld c, $10
    call func_1f04
    jp z, func_0c_5b3c
    ld l, hittable_object + obj_speed_z
    ld a, [hl+]
    or [hl]
    jr nz, .forward
    ld b, 1
    call func_0c_5b81
.forward:
    jp func_0c_5b98
    .assert $ <= $5B3C

    .org $5B3C
func_0c_5b3c:
    ld h, d
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $04
    ld l, hittable_object + obj_z
    ld [hl], 2
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_speed
    ld [hl], $14
    call func_0c_5bc8
    ld b, $03
    call func_24af          ; the splash
    call func_1e30          ; draw_flags 0x83
    jp func_0c_5b69
    .assert $ <= $5B69

    .org $5B69
; The swim animation of the angle, started only when it changes.
func_0c_5b69:
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    rrca
    rrca
    and 3
    ld hl, object80_1e_swim_animation_table
    rst $10
    ld a, [hl]
    jr func_0c_5b81.new
    .assert $ <= $5B7D

    .org $5B7D
object80_1e_swim_animation_table:
    .db $02, $01, $02, $00
    .assert $ == $5B81

; Leap animation 5 (right) or 3 (left), plus B.
func_0c_5b81:
    ld e, hittable_object + obj_angle
    ld a, [de]
    bit 4, a
    ld a, 5
    jr z, .right
    ld a, 3
.right:
    add a, b
.new:
    ld e, hittable_object + obj_local_30
    ld c, a
    ld a, [de]
    cp c
    ret z
    ld a, c
    ld [de], a
    jp func_2772
    .assert $ == $5B98

; One frame along the angle when the cell ahead is water (carry).
func_0c_5b98:
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    rrca
    and 6
    ld hl, object80_1e_ahead_offset_table
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    call func_226c          ; carry on water
    ret nc
    call func_1fdb
    scf
    ret
    .assert $ <= $5BC0

    .org $5BC0
object80_1e_ahead_offset_table:
    .db $F0, $00, $00, $10, $10, $00, $00, $F0
    .assert $ == $5BC8

func_0c_5bc8:
    call func_042f
    and 3
    ld hl, object80_1e_jump_time_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $5BD6
object80_1e_jump_time_table:
    .db $40, $50, $60, $70
    .assert $ == $5BDA

; The near probe points along knockback_angle, each blocked where its cell
; is no water (point 1 in bit 3).
func_0c_5bda:
    ld e, hittable_object + obj_knockback_angle
    ld a, [de]
    call probe_row
    ld hl, wall_probe_table_small
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    ld b, a
    ld e, hittable_object + obj_x
    ld a, [de]
    ld c, a
    ld a, $10               ; shifted out after the fourth point
    ldh [probe_scratch_result], a
.point:
    ld a, [hl+]
    add a, b
    ld b, a
    ld a, [hl+]
    add a, c
    ld c, a
    push hl
    call func_226c
    ccf
    ldh a, [probe_scratch_result]
    rla
    ldh [probe_scratch_result], a
    pop hl
    jr nc, .point
    ret
    .assert $ <= $5C14

; Falling debris (id 0x48), six kinds by sub_id: 0 and 4 are unseen
; spawners that drop a piece every 16 frames (9 pieces over 150 frames,
; 6 over 97); 1 falls from above the view to a random spot, breaks with a
; growing collision box and goes; 2 waits for six free records and throws
; a burst of six small pieces (3) from the record it points at, which rise
; and fall along fixed angles and go when they land; 5 drops down the
; screen from y 0x28 and breaks at y 0xA0 whatever lies there, never
; colliding. The status is never read.
    .include "shared_names.inc"

    .bank $10

; The handler: E is left on state for the kinds below.
    .org $77A5
func_10_77a5:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld e, secondary_object + obj_state
    .assert $ == $77AA
    rst $00
    .dw debris_spawner, debris_piece, debris_burst_maker, debris_shard
    .dw debris_scene_spawner, debris_scene_piece
    .assert $ == $77B7

; A piece of kind 1 whenever the count, after its step, is a multiple of
; 16; a full record table skips that piece.
debris_spawner:
    ld a, [de]
    and a
    jr nz, .count
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $96
    ret
.count:
    call func_10_40a7
    jr z, debris_delete
    ld a, [hl]
    and $0F
    ret nz
    call func_3ea7
    ret nz
    ld [hl], $48
    .assert $ == $77D2
func_10_77d2:
    inc l
    ld [hl], 1
    ret
    .assert $ == $77D6

debris_piece:
    ld a, [de]
    rst $00
    .dw debris_piece_setup, debris_piece_fall, debris_piece_break
    .assert $ == $77DE

; Seven pixels above the top of the view, straight over a spot 8-0x78
; below that top and 0x28-0x98 from its left edge, all modulo 256.
debris_piece_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    call func_041a
    ld b, a
    and $70
    add a, 8
    ld c, a
    ldh a, [camera_y]
    add a, c
    ld l, secondary_object + obj_y
    ld [hl+], a
    inc l
    ld a, b
    and $07
    swap a
    add a, $28
    ld b, a
    ldh a, [camera_x]
    add a, b
    ld [hl+], a
    inc l
    ld a, -7
    sub c
    ld [hl], a
    jp func_1dfa

; A listed ground tile takes the piece at once (the ground effect has
; deleted it); elsewhere it breaks, starting in its landing frame.
debris_piece_fall:
    ld a, $20
    call func_1f03
    jp nz, func_28bf
    call func_21e0
    ret c
    call debris_break_start
debris_piece_break:
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    bit 7, a
    jr nz, debris_delete
    ld hl, debris_radius_table
    add a, l
    ld l, a
    ld e, secondary_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    jp func_28bf
debris_delete:
    jp func_3eba

; On to the break: the broken picture, its sound and the break animation.
debris_break_start:
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_attributes_base
    ld a, $0B
    ld [hl+], a
    ld [hl+], a
    ld [hl], 2
    ld a, $A5
    call func_0c74
    ld a, 1
    jp func_28cf
    .assert $ <= $7847

; Collision half-sizes (y, x) of the break, at offset anim_param.
    .org $7847
debris_radius_table:
    .db 4, 9, 6, 11, 9, 12, 10, 13, 11, 14
    .assert $ == $7851

; The six allocations are not checked: the free records were counted.
debris_burst_maker:
    ld b, 6
    call func_20b0
    ret nz
    ld a, 0
    call func_211e
    call func_222f
    ld b, 6
.make:
    call func_3ea7
    ld [hl], $48
    inc l
    ld [hl], 3
    ld l, secondary_object + obj_angle
    ld [hl], b
    call func_21fd
    dec b
    jr nz, .make
    .assert $ == $7872
    jp func_3eba
    .assert $ == $7875

; No move in its first frame; the animation is never advanced, so it
; keeps its first picture.
debris_shard:
    ld a, [de]
    and a
    jr nz, .fly
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_attributes_base
    ld a, $0B
    ld [hl+], a
    ld [hl+], a
    ld [hl], 2
    ld l, secondary_object + obj_radius_y
    ld a, 2
    ld [hl+], a
    ld [hl+], a
    ld [hl], $FC
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_speed_z
    ld [hl], $20
    inc l
    ld [hl], $FF
    ld l, secondary_object + obj_angle
    ld a, [hl]
    add a, low(debris_burst_angle_table) - 1
    ld c, a
    ld b, high(debris_burst_angle_table)
    ld a, [bc]
    ld [hl], a
    ld a, 2
    call func_28cf
    jp func_1e27
.fly:
    ld a, $18
    call func_1f03
    jp z, func_3eba
    jp func_1fdb
    .assert $ <= $78BB

; Flight angles by creation angle 1-6.
    .org $78BB
debris_burst_angle_table:
    .db $04, $08, $0D, $16, $1A, $1E
    .assert $ == $78C1

; A piece of kind 5 whenever the count, after its step, is a multiple of
; 16, the first on the first counting frame.
debris_scene_spawner:
    ld a, [de]
    and a
    jr nz, .count
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $61
    ret
.count:
    call func_10_40a7
    jp z, func_3eba
    ld a, [hl]
    and $0F
    ret nz
    call func_3ea7
    ret nz
    ld [hl], $48
    .assert $ == $78DD
func_10_78dd:
    inc l
    ld [hl], 5
    ret
    .assert $ == $78E1

debris_scene_piece:
    ld a, [de]
    rst $00
    .dw debris_scene_setup, debris_scene_fall, debris_scene_break
    .assert $ == $78E9

; x in 0x00-0x3F or 0x60-0x9F: the middle of the screen is left clear.
debris_scene_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_y
    ld [hl], $28
    call func_042f
    and $7F
    cp $40
    jr c, .x
    add a, $20
.x:
    ld e, secondary_object + obj_x
    ld [de], a
    .assert $ == $78FE
    jp func_1e27
    .assert $ == $7901

; speed_z is the downward speed here; the ground is not looked at.
debris_scene_fall:
    ld h, d
    ld l, secondary_object + obj_speed_z
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    ld l, secondary_object + obj_y_fraction
    ld a, [hl]
    add a, c
    ld [hl+], a
    ld a, [hl]
    adc a, b
    ld [hl], a
    cp $A0
    jr nc, .land
    ld l, secondary_object + obj_speed_z
    ld a, [hl]
    add a, $10
    ld [hl+], a
    ret nc
    inc [hl]
    ret
.land:
    call debris_break_start
debris_scene_break:
    ld h, d
    ld l, secondary_object + obj_anim_param
    bit 7, [hl]
    jp nz, func_3eba
    jp func_28bf
    .assert $ <= $7936

; Id 0x60, the effect of hittable id 0x04: a controller (sub_id 0) that
; starts a fade and releases sixteen sparks from the room's edges at
; shrinking intervals, then tells its creator through its counter; each
; spark (any other sub_id) flies, turning slowly, to one point and goes.
; Neither kind looks at its status.
    .include "shared_names.inc"
    .bank $0D

    .org $6A5F
func_0d_6a5f:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, spark_frame
    ld e, hittable_object + obj_local_31
    ld a, [de]
    and a
    jr nz, .release
    ld a, [palette_fade_kind]
    and a
    ret nz                  ; a fade still runs
    inc a
    ld [de], a
    dec e
    ld a, $28
    ld [de], a              ; local_30: the first interval
    xor a
    call func_1a66
    ldh a, [active_object_page]
    ld d, a
    ld a, $0E
    call func_3183
    xor a
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
; A spark lost to a full record list still counts.
.release:
    call count_down2
    ret nz
    ld e, hittable_object + obj_counter
    ld a, [de]
    cp $10
    jr nc, .done
    inc a
    ld [de], a
    call func_0d_6af4
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld e, hittable_object + obj_counter2
    ld [de], a
    sub 4
    cp $10
    ret c
    ld [hl], a
    ret
.done:
    ld a, obj_counter
    call func_211e
    inc [hl]
    jp func_2e28

; Gone within 8 pixels of (0x54, 0x78) on both axes, which ends its
; frame.
spark_frame:
    ld e, hittable_object + obj_local_31
    ld a, [de]
    and a
    jr nz, .fly
    inc a
    ld [de], a
    ld e, hittable_object + obj_speed
    ld a, $50
    ld [de], a
    call func_1e30
    ld a, $D3
    call func_0c74
.fly:
    ld e, hittable_object + obj_x
    ld a, [de]
    sub $70
    cp $11
    jr nc, .turn
    ld e, hittable_object + obj_y
    ld a, [de]
    sub $4C
    cp $11
    jp c, func_2e28
.turn:
    ld a, [frame_tick]
    and 7
    jr nz, .move            ; one step of 32 every 8 frames
    ld h, d
    call point_and_own_position
    ld bc, $5478
    call func_1e6f
    call func_1f92
.move:
    call func_1fdb
    jp flicker
    .assert $ <= $6AF4

; One spark from the row of the controller's counter AND 7.
    .org $6AF4
func_0d_6af4:
    call func_2e15
    ret nz
    ld [hl], $60
    inc l
    ld [hl], 1              ; sub_id: a spark
    ld b, h
    ld e, hittable_object + obj_counter
    ld a, [de]
    and 7
    ld c, a
    add a, a
    add a, c
    ld hl, spark_start_table
    rst $10
    ld c, hittable_object + obj_y
    ld a, [hl+]
    ld [bc], a
    ld c, hittable_object + obj_x
    ld a, [hl+]
    ld [bc], a
    ld c, hittable_object + obj_angle
    ld a, [hl]
    ld [bc], a
    ret
    .assert $ <= $6B18

    .org $6B18
; y, x, angle of a spark's start.
spark_start_table:
    .db $60, $F0, $19
    .db $B8, $D0, $00
    .db $90, $00, $02
    .db $40, $F0, $16
    .db $B8, $60, $1E
    .db $B8, $20, $05
    .db $90, $F0, $18
    .db $40, $00, $06
    .assert $ == $6B30

; Movement of the player records: the push along an angle that stops at
; walls axis by axis and slides round the corners of walls, the eight-point
; wall probe that feeds it, the knock-back step, the angle filter of the
; side-view rooms and the enclosure test. The record is the class-0x00
; record of page D.
    .include "shared_names.inc"
    .bank 5

; The side-view filter: in the rooms of the second control mode a moving
; angle becomes straight right or left (0xFF for straight up or down).
    .org $43E3
func_05_43e3:
    ld l, obj_angle
    .assert $ == $43E5
; The same for the field L of the record; E is left at L.
func_05_43e5:
    ld a, [room_properties]
    bit 5, a
    ret z
    ld e, l
    ld a, [de]
    bit 7, a
    ret nz
    ld hl, side_view_angle_table
    rst $10
    ld a, [hl]
    ld [de], a
    ret
    .assert $ <= $43F8
    .org $43F8
side_view_angle_table:
    .db $FF, $08, $08, $08, $08, $08, $08, $08
    .db $08, $08, $08, $08, $08, $08, $08, $08
    .db $FF, $18, $18, $18, $18, $18, $18, $18
    .db $18, $18, $18, $18, $18, $18, $18, $18
    .assert $ == $4418

; The knock-back: knockback_counter frames along knockback_angle at speed
; 0x32, counted twice as fast in the air; none while held (state 2) or
; jumping over an edge.
    .org $5C4C
func_05_5c4c:
    ld h, d
    ld l, obj_state
    ld a, [hl]
    ld l, obj_knockback_counter
    cp 2
    jr z, .stop
    ld a, [player_airborne]
    add a, a
    jr c, .stop
    ld b, 1
    jr z, .count
    inc b
.count:
    ld a, [hl]
    and a
    ret z
    sub b
    jr c, .stop
    ld [hl-], a
    call func_05_43e5
    ld hl, player_frame_status
    res 5, [hl]
    ld h, d
    ld l, obj_knockback_angle
    ld c, [hl]
    ld b, $32
    jp func_05_5c90
.stop:
    ld [hl], 0
    ret
    .assert $ <= $5C7F

; Along angle at speed with no wall test.
    .org $5C7F
func_05_5c7f:
    ld h, d
    ld l, obj_angle
    ld c, [hl]
    ld l, obj_speed
    ld b, [hl]
    jr func_05_5c90.free
    .assert $ == $5C88
; Along angle at speed, stopped by walls.
func_05_5c88:
    ld h, d
    ld l, obj_speed
    ld b, [hl]
    ld l, obj_angle
    ld a, [hl]
    ld c, a
    .assert $ == $5C90
; The push along angle C at speed B: A = C = the axes moved (bit 0 y, bit
; 1 x), Z when none. A blocked axis stops only its own part of the motion.
func_05_5c90:
    bit 7, c
    jr nz, .free            ; no movement: the deltas come back 0
    ld h, d
    ld l, obj_local_33
    ld e, [hl]
    call func_05_5d00
    jr nz, .mask
    ld c, a                 ; round the corner, which nothing blocks
.free:
    ld e, 0
.mask:
    ld hl, wall_axis_mask_table
    ld a, c
    rst $10
    ld a, e
    and [hl]
    ld e, a
    push de
    call func_1fff
    pop de
    ld c, 0
    ld a, e
    and $F0
    jr nz, .x
    ld a, [hl+]
    or [hl]
    jr z, .x
    ld b, [hl]
    dec l
    ld a, [hl]
    ld h, d
    ld l, obj_y_fraction
    add a, [hl]
    ld [hl+], a
    ld a, b
    adc a, [hl]
    ld [hl], a
    inc c
.x:
    ld a, e
    and $0F
    jr nz, .done
    ld hl, loader_scratch + 3
    ld a, [hl-]
    or [hl]
    jr z, .done
    ld a, [hl+]
    ld b, [hl]
    ld h, d
    ld l, obj_x_fraction
    add a, [hl]
    ld [hl+], a
    ld a, b
    adc a, [hl]
    ld [hl], a
    set 1, c
.done:
    ld a, c
    and a
    ret
    .assert $ <= $5CE0
    .org $5CE0
; The probe bits that count for a movement at each angle: the high nibble
; blocks y, the low nibble x.
wall_axis_mask_table:
    .db $CF, $C3, $C3, $C3, $C3, $C3, $C3, $C3
    .db $F3, $33, $33, $33, $33, $33, $33, $33
    .db $3F, $3C, $3C, $3C, $3C, $3C, $3C, $3C
    .db $FC, $CC, $CC, $CC, $CC, $CC, $CC, $CC
    .assert $ == $5D00

; The wall test of angle C with the probe bits E: Z and A = the angle to
; slide along when a move within one step of a cardinal direction meets a
; wall with one corner point blocked; NZ otherwise. B, C and E kept.
func_05_5d00:
    ld hl, angle_class_table
    ld a, c
    rst $10
    ld a, [hl]
    and 3
    ret nz
    ld a, [hl]
    rla
    jr c, .up
    rla
    jr c, .down
    rla
    jr c, .right
    ld a, e                 ; left
    and $CC
    cp $04
    ld a, $00
    ret z
    ld a, e
    and $3C
    cp $08
    ld a, $10
    ret
.up:
    ld a, e
    and $C3
    cp $80
    ld a, $08
    ret z
    ld a, e
    and $CC
    cp $40
    ld a, $18
    ret
.down:
    ld a, e
    and $33
    cp $20
    ld a, $08
    ret z
    ld a, e
    and $3C
    cp $10
    ld a, $18
    ret
.right:
    ld a, e
    and $C3
    cp $01
    ld a, $00
    ret z
    ld a, e
    and $33
    cp $02
    ld a, $10
    ret
    .assert $ == $5D53

; local_33 of the record from the probe at its place; none for the rider
; while the second character is controlled, all on ground type 8.
func_05_5d53:
    ld h, d
    ld l, obj_local_33
    ld [hl], 0
    ld a, [controlled_object_page]
    rra
    ret c
    ld a, [player_ground_type]
    cp 8
    jr nz, .probe
    ld [hl], $FF
    ret
.probe:
    push hl
    ld l, obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    call func_05_5d85
    pop hl
    ld [hl], a
    ret
    .assert $ == $5D74

; B = 0x80 when every side of the probe square at (B, C) has a blocked
; point, 0x00 when one side is free.
func_05_5d74:
    call func_05_5d85
    ld b, a
    rrca
    or b
    and $55                 ; one bit a side: either of its points
    cp $55
    ld b, $80
    ret z
    ld b, 0
    ret
    .assert $ <= $5D85

; The eight probe points round (B, C), the first in bit 7: 1 = solid. B and
; C are left at the last point.
    .org $5D85
func_05_5d85:
    ld a, 1                 ; shifted out after the eighth point
    ldh [hram_temp + 1], a
    ld hl, wall_probe_offsets
.point:
    ld a, [hl+]
    add a, b
    ld b, a
    ld a, [hl+]
    add a, c
    ld c, a
    push hl
    call func_14bf
    pop hl
    ldh a, [hram_temp + 1]
    rla
    ldh [hram_temp + 1], a
    jr nc, .point
    ret
    .assert $ <= $5DA9
    .org $5DA9
; (dy, dx) from each probe point to the next.
wall_probe_offsets:
    .db -3, -3, 0, 5, 10, -5, 0, 5
    .db -7, -7, 5, 0, -5, 9, 5, 0
    .assert $ == $5DB9

; The hole pull's mark: bit 4 of player_direction_lock; A, flags, HL kept.
    .org $5DD1
func_05_5dd1:
    push hl
    ld hl, player_direction_lock
    set 4, [hl]
    pop hl
    ret
    .assert $ == $5DD9

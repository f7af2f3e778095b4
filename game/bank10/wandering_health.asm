; A health pick-up (id 0x28) hovering 6 pixels up and wandering in random
; straight legs inside a fixed rectangle of the room. A touch by type 0 or
; 4-12 collects it (item 0x29); type 21/22 catches it, and it rides on the
; catcher until the controlled character takes it or the catcher goes.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A: 1 caught, 2 collected.
    .org $5673
func_10_5673:
    ld e, secondary_object + obj_state
    jr z, .states
    dec a
    jp nz, wander_pickup_collect
    ld a, 2
    ld [de], a
    jr wander_pickup_caught
.states:
    ld a, [de]
    rst $00
    .dw wander_pickup_start, wander_pickup_wander, wander_pickup_caught

; Where it was made is kept, and never read.
wander_pickup_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_z
    ld [hl], $FA
    ld l, secondary_object + obj_y
    ld b, [hl]
    ld l, secondary_object + obj_x
    ld c, [hl]
    ld l, secondary_object + obj_local_31
    ld [hl], b
    inc l
    ld [hl], c
    jp func_1e03
    .assert $ <= $569E

; A leg ends when its time is up or when the point ahead leaves the area;
; the frame that starts a new one does not move.
    .org $569E
wander_pickup_wander:
    call func_10_40a7
    jr z, wander_pickup_new_leg
    call func_10_5733
    jp c, func_1fdb
wander_pickup_new_leg:
    call func_042f
    and $3E
    add a, 8
    ld e, secondary_object + obj_counter
    ld [de], a
    call func_042f
    and 3
    ld hl, wander_speed_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_speed
    ld [de], a
    call func_042f
    and $1E
    ld e, secondary_object + obj_angle
    ld [de], a
    jp func_10_571c
    .assert $ <= $56CC

    .org $56CC
wander_speed_table:
    .db $0A, $14, $1E, $28
    .assert $ == $56D0

; Caught: the catcher is the one that caught it first, by id.
wander_pickup_caught:
    ld h, d
    ld l, secondary_object + obj_sub_state
    ld a, [hl]
    and a
    jr nz, .riding
    inc [hl]
    ld l, secondary_object + obj_z
    ld [hl], 0
    ld a, obj_id
    call func_211e
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    call func_1e15
.riding:
    call func_1c07
    jr c, wander_pickup_collect
    xor a
    call func_211e
    ld a, [hl]
    and a
    jp z, func_3eba
    inc l
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jp nz, func_3eba
    jp func_222f

; Twice the health with item 0x26 or 0x25 equipped.
wander_pickup_collect:
    ld c, $30
    ld a, $26
    call func_236b
    jr z, .give
    ld a, $25
    call func_236b
    jr z, .give
    ld c, $18
.give:
    ld a, $29
    call func_16eb
    jp func_3eba
    .assert $ <= $571C

; Straight up or down keeps the facing; otherwise right below 0x10.
    .org $571C
func_10_571c:
    ld e, secondary_object + obj_angle
    ld a, [de]
    and $0F
    ret z
    ld a, [de]
    cp $10
    ld a, 1
    jr c, .face
    xor a
.face:
    ld h, d
    ld l, secondary_object + obj_direction
    cp [hl]
    ret z
    ld [hl], a
    jp func_28cf
    .assert $ <= $5733

; Carry when the point 4 pixels ahead (by octant) is inside x 0x38-0xB7,
; y 0x18-0x67; x is tested first.
    .org $5733
func_10_5733:
    ld e, secondary_object + obj_angle
    ld a, [de]
    and 7
    ld a, [de]
    jr z, .octant
    and $18
    add a, 4
.octant:
    and $1C
    rrca
    ld hl, wander_probe_offsets
    rst $10
    ld e, secondary_object + obj_x
    ld a, [de]
    inc hl
    add a, [hl]
    sub $38
    cp $80
    ret nc
    dec hl
    ld e, secondary_object + obj_y
    ld a, [de]
    add a, [hl]
    sub $18
    cp $50
    ret
    .assert $ <= $575B

; (dy, dx) by octant, clockwise from up.
    .org $575B
wander_probe_offsets:
    .db -4, 0, -4, 4, 0, 4, 4, 4, 4, 0, 4, -4, 0, -4, -4, -4
    .assert $ == $576B

; Two helpers of a pair of bosses. The side box (id 0x3B) is an unseen
; collision box that id 0x7E carries on its facing side: every run it takes
; its place and shape from the maker's facing, and takes part in the
; collision pass only while the maker does and while the maker's front test
; has not set bit 2 of its local_37. It lives while the maker's record holds
; id 0x7E. The trail (id 0x3C) that id 0x76 drops is drawn at priority 3,
; grows in two steps and goes after 100 runs. Neither looks at the status.
    .include "shared_names.inc"

    .bank $10

; The maker's fields are read on its page through the class offset 0x80.
    .org $6C09
func_10_6c09:
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 1
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $7E
    jp nz, func_3eba
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and $80
    ld l, hittable_object + obj_local_37
    bit 2, [hl]
    jr z, .in_pass
    xor a
.in_pass:
    ld b, a
    ld e, secondary_object + obj_collision_flags
    ld a, [de]
    and $7F
    or b
    ld [de], a
    ; Facings 4 and 5 take the right and left rows. The maker's 0xFF of
    ; before its first facing picks four bytes of this bank's code.
    ld l, hittable_object + obj_direction
    ld a, [hl]
    cp 4
    jr c, .row
    add a, a
    sub 7
.row:
    add a, a
    add a, a
    add a, low(side_box_offsets)
    ld c, a
    ld b, high(side_box_offsets)
    ld l, hittable_object + obj_y
    ld a, [bc]
    add a, [hl]
    ld e, secondary_object + obj_y
    ld [de], a
    inc bc
    ld l, hittable_object + obj_x
    ld a, [bc]
    add a, [hl]
    ld e, secondary_object + obj_x
    ld [de], a
    inc bc
    ld a, [bc]
    ld e, secondary_object + obj_radius_y
    ld [de], a
    inc bc
    ld a, [bc]
    inc e
    ld [de], a
    ret
    .assert $ <= $6C5B

; dy, dx, radius_y, radius_x by the maker's facing: up, right, down, left.
    .org $6C5B
side_box_offsets:
    .db $F8, $06, 6, 2
    .db $02, $0C, 2, 6
    .db $09, $FA, 6, 2
    .db $02, $F4, 2, 6

; The trail. Radius 4 and animation 1 at 70 runs left, radius 6 and
; animation 2 at 40; gone on the 100th run.
func_10_6c6b:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr z, func_10_6c91
    call func_10_40a7
    jp z, func_3eba
    ; A = the count before the step.
    ld c, 1
    cp $47
    jr z, .grow
    inc c
    cp $29
    jp nz, func_28bf
.grow:
    ld a, c
    add a, a
    add a, 2
    ld l, secondary_object + obj_radius_y
    ld [hl+], a
    ld [hl], a
    ld a, c
    jp func_28cf
    .assert $ <= $6C91

    .org $6C91
func_10_6c91:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $64
    jp func_1e30
    .assert $ == $6C9B

; Id 0x4C: the orb that waits, flies at the character and bursts into three
; fragments at a wall (sub_id 0), and the fragments (sub_id 1), which fly
; through walls up to the room's border. Any hit but a character's touch
; deletes either, the orb without bursting.
    .include "shared_names.inc"

    .bank $10

    .org $5A54
func_10_5a54:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $80
    jp nz, func_3eba
.run:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, orb_fragment_states
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, .later
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $46
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    jp func_1e27
.later:
    dec a
    jr nz, .flying
    call func_10_40a7
    jp nz, func_28bf
    dec l
    dec l
    inc [hl]
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
.flying:
    call func_28bf
    call func_1fdb
    call func_10_4072
    ret nc
    ; The burst: fragments 2 either side of the course to the character,
    ; as many as there are free records.
    call func_1e52
    sub 2
    ld c, a
    ld b, 3
.fragment:
    call func_3ea7
    jr nz, .next
    ld [hl], $4C
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_angle
    ld a, c
    and $1F
    ld [hl], a
    call func_21fd
.next:
    inc c
    inc c
    dec b
    jr nz, .fragment
    call func_24ad
    jp func_3eba

orb_fragment_states:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, .flying
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_attributes_base
    ld a, 5
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_radius_y
    ld a, 2
    ld [hl+], a
    ld [hl], a
    ld a, $BB
    call func_0c74
    ld a, 1
    call func_28cf
    jp func_1e27
; Solid points do not stop a fragment.
.flying:
    call func_28bf
    call func_1fdb
    call func_10_4072
    ret nz
    jp func_3eba
    .assert $ <= $5AEC

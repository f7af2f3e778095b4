; Id 0x35. Sub_id 0 is an unseen spawner whose placement position holds
; its parameters: y >> 4 grabbers to defeat, x >> 4 their kind, bit 5 of x
; their speed. The grabbers place themselves near the controlled
; character, rise, float after it, sink back, and grab it on a touch of
; collision type 0.
    .include "shared_names.inc"
    .bank $0D

    .org $4B26
func_0d_4b26:
    jr z, .run
    cp 3
    jr z, .defeated
    cp 5
    jp z, knockback_step_set2
    cp 4
    ret nz
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
; The grab: halfway to the character, and its sequence.
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0C
    ld l, hittable_object + obj_z
    ld [hl], $FB
    call func_0d_4d2e
    add a, 4
    call func_2772
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [first_character_record + obj_y]
    sub [hl]
    sra a
    add a, [hl]
    ld [hl+], a
    inc l
    ld a, [first_character_record + obj_x]
    sub [hl]
    sra a
    add a, [hl]
    ld [hl], a
    ret
.defeated:
    call func_0d_4be0
    jp func_27ca
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw rising_grabber_start, spawner_spawn, rising_grabber_idle, rising_grabber_idle
    .dw rising_grabber_idle, grabber_thrown, rising_grabber_idle, rising_grabber_idle
    .dw grabber_place, grabber_show, rising_grabber_rise, grabber_float
    .dw grabber_grab, grabber_sink

rising_grabber_start:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_state
    ld [hl], 1
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_0d_4da8
    ld [hl], 8
rising_grabber_idle:
    ret

; Up to three grabbers alive, the first after 60 frames, the next at
; least 128 frames after the last; gone once enough are defeated.
spawner_spawn:
    ld h, d
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    and a
    jr nz, .due
    call func_249f
    call func_30e3
    jp func_2e28
.due:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_local_33
    cp [hl]
    ret nc
    call count_down
    ret nz
    ld [hl], 1
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp 3
    ret nc
    ld b, $35
    call new_hittable
    ret nz
    ld e, hittable_object + obj_local_34
    ld a, [de]
    ld [hl], a              ; its sub_id
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld h, d
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $80
    ret

grabber_thrown:
    call launched_frame
    ret c
    call func_0d_4be0
    jp func_2e28
    .assert $ <= $4BE0

    .org $4BE0
; The spawner's alive count, and from 4BE5 on with HL given, its count to
; defeat three bytes on.
func_0d_4be0:
    ld a, obj_local_30
    call func_211e
    .assert $ == $4BE5
func_0d_4be5:
    dec [hl]
    inc l
    inc l
    inc l
    dec [hl]
    ret

; Invisible: up to four spots 64, 48, 32 and 16 pixels from the character,
; on the screen and on a free cell.
grabber_place:
    call func_0d_4d8e
    push bc
    ld a, 0
    jr nc, .kept
    call func_042f
.kept:
    ld hl, first_character_record + obj_angle
    add a, [hl]
    and $1F
    ld e, hittable_object + obj_local_32
    ld [de], a
    ld a, $50
    ldh [hram_temp], a
.try:
    ldh a, [hram_temp]
    sub $10
    ldh [hram_temp], a
    jr z, .stored
    pop bc
    push bc
    ld e, hittable_object + obj_local_32
    call func_20cc
    ld a, [first_character_record + obj_x]
    ld h, d
    ld l, hittable_object + obj_x
    sub [hl]
    jr nc, .right
    cpl
    inc a
.right:
    cp $80
    jr nc, .try
    ld l, hittable_object + obj_y
    ld a, [hl]
    cp $B0
    jr nc, .try
    call func_149b
    jr nz, .try
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    ld [hl], $20
    call func_1e52
    ld c, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    ld a, c
    jr nz, .any
    add a, 4
    and $18
.any:
    call func_0d_4d56
    call func_2772
    call func_1dfa
.stored:
    pop bc
    ld a, obj_local_31
    call func_211e
    ld a, [first_character_record + obj_y]
    ld [hl+], a
    ld a, [first_character_record + obj_x]
    ld [hl], a
    ret

grabber_show:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    dec a
    jp nz, func_275f
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, 2
    jp func_2772

; Out of the ground by the table, 31 frames; then collidable and afloat.
rising_grabber_rise:
    call count_down
    jr z, .afloat
    ld a, [hl]
    srl a
    srl a
    ld hl, grabber_rise_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
.afloat:
    ld [hl], $F0
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_state
    inc [hl]
    call func_0d_4d2e
    push af
    ld a, obj_x
    call func_211e
    ld b, $0F
    bit 5, [hl]
    jr z, .slow
    ld b, $19
.slow:
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], b
    pop af
    add a, 2
    call func_2772
    jp func_275f
    .assert $ <= $4CB1

    .org $4CB1
grabber_rise_heights:
    .db $FB, $FC, $FD, $FD, $FE, $FE, $FF, $FF
    .assert $ == $4CB9

; 240 frames after the character, bobbing, then down again.
grabber_float:
    call count_down
    jr nz, .on
    ld l, hittable_object + obj_z
    ld [hl], 0
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], $0D
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, 6
    jp func_2772
.on:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld b, a
    call func_0d_4d2e
    cp b
    jr z, .bob
    add a, 2
    call func_2772
.bob:
    call func_0d_4d70
    call func_0d_4dbe
    call move_by_angle_byte
    jp func_275f

; The grab's events: the character hidden and taken over, the record down
; to the ground, then the character's sub_state 2 every frame.
grabber_grab:
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    dec a
    jr z, .take
    dec a
    jr z, .down
    dec a
    jp nz, func_275f
    ld a, 2
    ld [first_character_record + obj_sub_state], a
    jp func_1e39
.take:
    ld [hl], a
    ld [first_character_record + obj_draw_flags], a
    ld a, [first_character_record + obj_y]
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld a, [first_character_record + obj_x]
    ld [hl], a
    ret
.down:
    ld [hl], a
    ld l, hittable_object + obj_z
    ld [hl], a
    jp func_275f

grabber_sink:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    cp 3
    jp nz, func_275f
    ld a, obj_local_30
    call func_211e
    dec [hl]
    jp func_2e28
    .assert $ <= $4D2E

    .org $4D2E
; Toward the character while it can be touched; a straight up or down aim
; keeps the facing, sub_id 1 keeps to four directions. A = the facing.
func_0d_4d2e:
    call func_0d_4d67
    ret nc
    call func_1e5a
    ld c, a
    and $0F
    jr z, .straight
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    ld a, c
    jr nz, func_0d_4d56
    and $F8
    jr func_0d_4d56
.straight:
    ld a, c
    ld e, hittable_object + obj_angle
    ld [de], a
    jr func_0d_4d67.facing
    .assert $ <= $4D56

    .org $4D56
; angle = A, and the facing from it: 1 below 0x10. A = the facing.
func_0d_4d56:
    ld e, hittable_object + obj_angle
    ld [de], a
    cp $10
    sbc a, a
    and 1
    ld e, hittable_object + obj_local_30
    ld [de], a
    ret
    .assert $ <= $4D67

    .org $4D67
; Carry while the character takes part in the collision pass; else A = the
; facing.
func_0d_4d67:
    ld a, [first_character_record + obj_collision_flags]
    rlca
    ret c
.facing:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ret
    .assert $ == $4D70

; Every eighth count the next height of the bob.
func_0d_4d70:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and 7
    ret nz
    ld e, hittable_object + obj_local_31
    ld a, [de]
    inc a
    and 7
    ld [de], a
    ld hl, grabber_bob_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
    .assert $ == $4D86
grabber_bob_heights:
    .db $FB, $FC, $FD, $FC, $FB, $FA, $F9, $FA
    .assert $ == $4D8E

; B, C = the character's y and x; carry when within -8..+7 of the place
; the spawner kept.
func_0d_4d8e:
    ld hl, first_character_record + obj_y
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld a, obj_local_31
    call func_211e
    ld a, b
    sub [hl]
    add a, 8
    cp $10
    ret nc
    inc l
    ld a, c
    sub [hl]
    jp grabber_near_end
    .assert $ <= $4DA8

    .org $4DA8
; The spawner's parameters from its place; H is its page.
func_0d_4da8:
    ld h, d
func_0d_4da9:
    ld l, hittable_object + obj_y
    ld a, [hl]
    swap a
    and $0F
    ld e, hittable_object + obj_local_33
    ld [de], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    swap a
    and $0F
    inc a
    inc e
    ld [de], a
    ret
    .assert $ == $4DBE

func_0d_4dbe:
    ld a, 2
    jp probe_large
    .assert $ == $4DC3

; The near test's last compare did not fit its room.
    .org $7F38
grabber_near_end:
    add a, 8
    cp $10
    ret

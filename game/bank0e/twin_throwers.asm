; Id 0x70: two linked parts that wait for the controlled character to come
; up into the room, walk to either side of it, then wander (or circle the
; middle while it stands there) and throw an object to each other. The
; part on the lower page is sub_id 0: it starts the fight, holds the first
; throw and runs first in a frame. Defeating either part defeats both.
    .include "shared_names.inc"
    .bank $0E

    .org $45A2
func_0e_45a2:
    cp 2
    ret z                   ; frozen
    cp 5
    jp z, knockback_step
    cp 3
    jr z, twin_thrower_defeated
    call sub_id_and_state
    jr nc, .by_sub_id
    rst $00
    .assert $ == $45B4
.states:
    .dw func_0e_45ca, func_0e_460c, func_0e_460c, func_0e_460c
    .dw func_0e_460c, func_0e_460c, func_0e_460c, func_0e_460c
.by_sub_id:
    ld a, b
    rst $00
    .assert $ == $45C6
    .dw func_0e_460d, func_0e_473e
    .assert $ == $45CA

; The placed record makes its partner; the lower page becomes sub_id 0, so
; a creator that finds its partner below takes sub_id 1 and goes on from
; the link next frame.
func_0e_45ca:
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    and a
    jr nz, .linked
    ld b, $70
    call new_enemy
    ret nz
    ld a, h
    ld [de], a
    dec e
    ld a, hittable_object
    ld [de], a
    ld l, hittable_object + obj_related_object
    ld [hl+], a
    ld [hl], d
    call func_21fd
    ld a, h
    cp d
    jr nc, .linked
    ld l, hittable_object + obj_sub_id
    dec [hl]
    ld e, hittable_object + obj_sub_id
    ld a, 1
    ld [de], a
    ret
.linked:
    ld a, $32
    call start_visible
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    and a
    jr z, .first
    ld l, hittable_object + obj_x
    xor a
    sub [hl]                ; mirrored about x 0x80
    ld [hl], a
    ret
.first:
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ld b, a
    jp func_0e_4565
twin_thrower_defeated:
    jp func_0e_477a
    .assert $ == $460C

func_0e_460c:
    ret

; Sub_id 0 by state.
func_0e_460d:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $4611
    .dw func_0e_4619, func_0e_468b, func_0e_46e8, func_0e_4723
    .assert $ == $4619
func_0e_4619:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $461C
    .dw func_0e_4622, func_0e_4635, func_0e_4640
    .assert $ == $4622

; Until the controlled character walks up past y 0x78; then the text.
func_0e_4622:
    ld a, [first_character_record + obj_y]
    cp $78
    ret nc
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld bc, $2F00
    jp func_184b
    .assert $ == $4635

; After the text: the music, and the walk starts at once.
func_0e_4635:
    ld a, 2
    ld [de], a
    ld a, $2D
    ld [music_playing], a
    call func_0c74
    .assert $ == $4640
func_0e_4640:
    ld a, [first_character_record + obj_x]
    sub $28
    ld c, a
    .assert $ == $4646

; A step toward (the character's y, C); within 8 pixels of it, or near a
; side wall, the part starts moving about.
func_0e_4646:
    ld a, [first_character_record + obj_y]
    ld b, a
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    ldh [hram_temp + 5], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    ldh [hram_temp + 4], a
    sub $18
    cp $C0
    jr nc, .arrived
    ld a, [hl]
    sub c
    add a, 8
    cp $11
    jr nc, .walk
    ld l, hittable_object + obj_y
    ld a, [hl]
    sub b
    add a, 8
    cp $11
    jr c, .arrived
.walk:
    call move_toward_point
.face:
    call face_angle
.tick:
    jp func_275f
.arrived:
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_local_31
    ld [hl], 8
    call func_041a
    and $30
    add a, $60
    ld l, hittable_object + obj_counter
    ld [hl+], a
    ld [hl], $3C
    ret
    .assert $ == $468B

; Moving about, sub_id 0.
func_0e_468b:
    call func_0e_4809
    ld h, d
    ld l, hittable_object + obj_speed
    ld a, $23
    ld [hl], a
    call func_0e_4797
    jp c, func_0e_46af
    .assert $ == $469A
; Away from the middle: a new straight heading each second or when a wall
; stops the part.
func_0e_469a:
    call count_down2
    jr nz, .walk
    ld [hl], $3C
    call func_0e_46a9
.walk:
    call walk_move
    jr nz, func_0e_4646.tick
    .assert $ == $46A9
func_0e_46a9:
    call angle_random_straight
    jp face_angle
    .assert $ == $46AF

; Round the middle a quarter turn off the centre, faster while behind the
; partner's opposite side, slower while ahead of it.
func_0e_46af:
    ld a, obj_angle
    call func_211e
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, $10
    and $1F
    sub [hl]
    and $1F
    ld c, $28
    jr z, .speed
    ld c, $32
    cp $10
    jr c, .speed
    ld c, $1E
.speed:
    ld e, hittable_object + obj_speed
    ld a, c
    ld [de], a
    call func_0e_47c0
    call func_1e62
    ld h, d
    ld l, hittable_object + obj_local_31
    add a, [hl]
    and $1F
    ld l, hittable_object + obj_angle
    ld [hl], a
    call face_angle
    call walk_move
    jp func_0e_47d0
    .assert $ <= $46E8
    .org $46E8

; The attack: the part holding the turn throws the object at where the
; character stands, on to its partner, which then holds the turn.
func_0e_46e8:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and a
    jr nz, .throw
    ld l, hittable_object + obj_state
    ld [hl], 9
    jr .tick
.throw:
    ld b, $38
    call new_linked_secondary
    jr nz, .tick
    ld l, secondary_object + obj_local_30
    ldh a, [player_y_copy]
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    ld l, secondary_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld [hl], a
    ld h, a                 ; the partner
    ld e, hittable_object + obj_state
    ld l, e
    ld a, 11
    ld [hl], a
    ld [de], a
    ld e, hittable_object + obj_local_30
    ld l, e
    xor a
    ld [de], a
    inc a
    ld [hl], a
    ld l, hittable_object + obj_related_object2 + 1
    ld [hl], a              ; it waits to receive
.tick:
    jp func_275f
    .assert $ <= $4723
    .org $4723

; While the object flies: the receiver (related_object2 page 1) watches it
; every eighth frame; the thrower's link cleared by the object ends it.
func_0e_4723:
    ld e, hittable_object + obj_related_object2 + 1
    ld a, [de]
    cp 1
    jp c, twin_thrower_caught
    jr nz, .tick
    ld a, [frame_tick]
    and 7
    call z, func_0e_47a5
.tick:
    jp func_275f
    .assert $ <= $473E
    .org $473E

; Sub_id 1 by state.
func_0e_473e:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $4742
    .dw func_0e_474a, func_0e_4766, func_0e_46e8, func_0e_4723
    .assert $ == $474A

; Sub_id 1 waits as its partner does, then walks to the character's right.
func_0e_474a:
    inc e
    ld a, [de]
    and a
    jr nz, .approach
    ld a, [first_character_record + obj_y]
    cp $78
    ret nc
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ret
.approach:
    ld a, [first_character_record + obj_x]
    add a, $28
    ld c, a
    jp func_0e_4646
    .assert $ == $4766

; Moving about, sub_id 1.
func_0e_4766:
    call func_0e_4809
    ld h, d
    ld l, hittable_object + obj_speed
    ld a, $28
    ld [hl], a
    call func_0e_4797
    jp c, func_0e_46af
    jp func_0e_469a
    .assert $ <= $477A
    .org $477A

; Defeated: the partner goes down too, and a thrown object in flight is
; let go of and flies on. Nothing is cleared two pages below it: that
; block is no record of the throw.
func_0e_477a:
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    and a
    jr z, .thrown
    call clear_health_related
    ld e, hittable_object + obj_related_object + 1
    xor a
    ld [de], a
.thrown:
    ld e, hittable_object + obj_related_object2 + 1
    ld a, [de]
    cp 2
    jr c, .sequence
    xor a
    ld [de], a
.sequence:
    jp func_0e_450f
    .assert $ <= $4797
    .org $4797

; Carry when the player copy is in the middle of the room.
func_0e_4797:
    ldh a, [player_y_copy]
    sub $40
    cp $30
    ret nc
    ldh a, [player_x_copy]
    sub $40
    cp $70
    ret
    .assert $ == $47A5

; The receiver turns toward the object its partner threw.
func_0e_47a5:
    ld a, obj_related_object2 + 1
    call func_211e
    ld h, [hl]
    ld l, secondary_object + obj_y
    ld b, [hl]
    ld l, secondary_object + obj_x
    ld c, [hl]
    call func_1e62
    ld e, hittable_object + obj_angle
    ld [de], a
    jp face_angle
    .assert $ <= $47C0
    .org $47C0

; The centre of the circling, in B, C: one of three by the character's x.
func_0e_47c0:
    ld bc, $5858
    ldh a, [player_x_copy]
    cp $60
    ret c
    ld c, $78
    cp $90
    ret c
    ld c, $98
    ret
    .assert $ == $47D0

; Keep 0x30-0x5F from the character (the sum of the axis distances, which
; wraps): a slow step away or toward it; then the frame's animation.
func_0e_47d0:
    call func_1e52
    ld c, a
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    ld b, a
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    add a, b
    cp $30
    jr c, .away
    cp $60
    jr c, .tick
    ld b, $0A
    ld a, c
    jr .step
.away:
    ld b, $14
    ld a, c
    xor $10
.step:
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], b
    call walk_move
.tick:
    jp func_275f
    .assert $ <= $4809
    .org $4809

; The attack timer; when it runs out a new one of 0x20-0x50 frames for
; both parts and, one time in two, the throw state facing the character
; (that frame ends here).
func_0e_4809:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and a
    jr z, .expired
    dec a
    ld [de], a
    ret nz
.expired:
    ld bc, $0130
    call random_masked
    ld a, c
    add a, $20
    ld c, a
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, b
    and a
    ret nz
    ld e, hittable_object + obj_state
    ld a, 10
    ld [de], a
    ld a, obj_counter
    call func_211e
    ld [hl], c
    pop hl                  ; the state's own step is skipped
    call angle_toward
    jp func_0e_4646.face
    .assert $ == $4834

; Tail in free room: the object has arrived, so both parts move about
; again.
    .org $7EF7
twin_thrower_caught:
    ld a, obj_related_object2 + 1
    call func_211e
    dec [hl]
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld e, l
    ld a, [hl]
    ld [de], a
    jp func_275f
    .assert $ <= $7F07

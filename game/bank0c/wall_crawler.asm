; Hittable object 0x13 crawls along the walls with a wall on its left; 0x19
; travels the diagonals and rebounds off walls. Neither is defeated or
; pushed by hits; collision type 0x15 or 0x16 makes either vanish into an
; effect record, and the crawler leaves a pickup when the effect ends. The
; states that vanish and wait serve both ids.
    .include "shared_names.inc"

    .bank $0C
    .org $50A2
func_0c_50a2:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    and $7F                 ; also a type left from an earlier frame
    sub $15
    cp 2
    jr nc, .run
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp 9
    jr nc, .run
    ld [hl], 9
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw crawler_setup, func_0c_50e7, func_0c_50e7, func_0c_50e7, func_0c_50e7, func_0c_50e7
    .dw func_0c_50e7, func_0c_50e7, crawler_crawl, func_0c_50f1, func_0c_5106

crawler_setup:
    call func_0c_5197
    ld e, hittable_object + obj_angle
    ld [de], a
    ld a, $28
    call start_behaviour
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $50E7

func_0c_50e7:
    ret

; The move itself has no wall test: the steering keeps it off the walls.
crawler_crawl:
    call func_0c_516a
    call func_1fdb
    jp func_275f
    .assert $ == $50F1

; The effect record in our place; when none is free, again next frame.
func_0c_50f1:
    ld bc, $0502
    call func_24b1
    ret nz
    ld e, hittable_object + obj_related_object2
    ld a, scripted_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    call step_state
    jp func_1e39            ; hidden
    .assert $ == $5106

; Gone when the effect's animation has run out; the crawler leaves a pickup.
func_0c_5106:
    ld a, obj_anim_param
    call func_2122
    ld a, [hl]
    inc a
    ret nz
    ld e, hittable_object + obj_id
    ld a, [de]
    sub $12
    ld b, a                 ; 1, the pickup, for id 0x13
    dec a
    call z, new_linked_secondary
    jp func_2e28
    .assert $ == $511B

func_0c_511b:
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    and $7F
    sub $15
    cp 2
    jr nc, .run
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp 9
    jr nc, .run
    ld [hl], 9
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw bouncer_setup, func_0c_50e7, func_0c_50e7, func_0c_50e7, func_0c_50e7, launched_state
    .dw func_0c_50e7, func_0c_50e7, bouncer_travel, func_0c_50f1, func_0c_5106

bouncer_setup:
    call func_042f
    and $18
    add a, 4                ; a diagonal
    ld e, hittable_object + obj_angle
    ld [de], a
    ld a, $1E
    call start_behaviour
    jp func_1e27            ; draw_flags 0x82

bouncer_travel:
    call bounce_set0
    call func_1fdb
    jp func_275f
    .assert $ == $516A

; Keep the wall on the left: round its end once on the 8-pixel grid, turn
; right when it and the way ahead are both blocked.
func_0c_516a:
    ld e, hittable_object + obj_angle
    ld a, [de]
    sub 8
    and $18
    push af
    call func_0c_51bf
    jr nc, .left_free
    pop af
    ld e, hittable_object + obj_angle
    ld a, [de]
    call func_0c_51bf
    ret nc
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 8
    and $18
    ld [de], a
    ret
.left_free:
    call func_0c_51ac
    pop bc
    ret nz
    ld e, hittable_object + obj_angle
    ld a, b
    ld [de], a
    ret
; The wall test's second point (B, C on the stack).
crawler_second_point:
    pop bc
    ret c
    jp func_14f0
    .assert $ <= $5197

    .org $5197
; A quarter turn clockwise from the first blocked of up, right and down.
func_0c_5197:
    xor a
    call func_0c_51bf
    ld a, 8
    ret c
    call func_0c_51bf
    ld a, $10
    ret c
    call func_0c_51bf
    ld a, $18
    ret c
    xor a
    ret
    .assert $ == $51AC

; Z when aligned on the 8-pixel grid along the motion.
func_0c_51ac:
    ld h, d
    ld l, hittable_object + obj_angle
    bit 3, [hl]
    ld l, hittable_object + obj_y
    jr z, .along
    ld l, hittable_object + obj_x
.along:
    ld a, [hl]
    and 7
    ret
    .assert $ <= $51BF

    .org $51BF
; Carry when direction A is blocked at either of its two points.
func_0c_51bf:
    and $18
    rrca                    ; four bytes a direction
    ld hl, crawler_probe_offsets
    add a, l
    ld l, a
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc l
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    inc l
    ld a, [hl+]
    add a, b
    ld e, a
    ld a, [hl]
    add a, c
    ld l, a
    ld h, e
    push hl
    call func_14f0
    jr crawler_second_point
    .assert $ <= $51E3

    .org $51E3
; By direction: the first point from the record, the second from the first.
crawler_probe_offsets:
    .db $F7, $FC, $00, $07  ; up
    .db $FC, $08, $07, $00  ; right
    .db $08, $FC, $00, $07  ; down
    .db $FC, $F7, $07, $00  ; left
    .assert $ == $51F3

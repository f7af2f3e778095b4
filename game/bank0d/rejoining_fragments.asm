; Id 0x55: the fragments a larger creature splits into. Each hops out
; twice, then slides and bounces until its maker calls them back: the one
; the maker picked vanishes, the others jump back into it. The maker counts
; them in its local_31 (alive) and local_32 (apart from it); the partner
; record on page local_31 destroys a fragment it runs into at speed.
    .include "shared_names.inc"
    .bank $0D

    .org $73E9
func_0d_73e9:
    jr z, .run
    cp 3
    ret c
    jr nz, .run
    ld h, d
    ld l, hittable_object + obj_local_32
    bit 0, [hl]
    jr nz, .delay
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld a, $69
    call func_0c74
    ld a, obj_local_32
    call func_211e
    dec [hl]
    dec l
    dec [hl]
    jr nz, .apart
    ; The last one: the maker takes its place and falls by its own handler.
    ld l, hittable_object + obj_health
    ld [hl], 0
    call func_21fd
    jp func_2e28
.apart:
    ld a, 4
    call func_2772
.delay:
    call count_down
    ret nz
    jp func_27ca
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7425
    .dw func_0d_743f, func_0d_7464, func_0d_7464, func_0d_7464
    .dw func_0d_7464, func_0d_7464, func_0d_7464, func_0d_7464
    .dw func_0d_7465, func_0d_7477, func_0d_748b, func_0d_749a
    .dw func_0d_74bc
    .assert $ == $743F

; One draw gives the angle and which of the two sliding speeds.
func_0d_743f:
    ld bc, $011F
    call random_masked
    ld e, hittable_object + obj_angle
    ld a, c
    ld [de], a
    ld a, b
    ld hl, fragment_slide_speeds
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter2
    ld [de], a
    call func_0d_74ce
    ld bc, $FE80
    call func_2358
    ld a, $32
    jp start_visible
    .assert $ <= $7462
    .org $7462
fragment_slide_speeds:
    .db $3C, $50
    .assert $ == $7464
func_0d_7464:
    ret

func_0d_7465:
    ld c, $0E
    call func_1f04
    jr nz, func_0d_74c5
    ld l, hittable_object + obj_state
    inc [hl]
    ld bc, $FF00
    jp func_2358
    .assert $ <= $7477
    .org $7477

func_0d_7477:
    call func_0d_7523
    ld c, $0F
    call func_1f04
    jr nz, func_0d_74c5
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter2
    ld a, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], a
    ret
    .assert $ == $748B

func_0d_748b:
    call func_0d_7547
    call func_0d_7523
    call func_0d_74e1
    call func_0d_74c5
    jp func_275f
    .assert $ == $749A

; Back into the maker, over walls; from the top of the jump it dives fast.
func_0d_749a:
    ld c, $10
    call func_1f04
    ld a, [hl-]
    or [hl]
    jr nz, .steer
    inc l
    ld [hl], 2
    ld l, hittable_object + obj_speed
    ld [hl], $6E
.steer:
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    call func_0d_74fe
    jr nc, func_0d_74c5.unbounced
    ld e, hittable_object + obj_z
    ld a, [de]
    and a
    ret nz
    jr func_0d_74bc
    .assert $ <= $74BC
    .org $74BC

func_0d_74bc:
    ld a, obj_local_32
    call func_211e
    dec [hl]
    jp func_2e28
    .assert $ == $74C5

func_0d_74c5:
    call bounce_set1
    .assert $ == $74C8
.unbounced:
    call func_0d_74ce
    jp func_1fdb
    .assert $ == $74CE

; Four facings, each also the number of its animation.
func_0d_74ce:
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    rrca
    rrca
    rrca
    ld h, d
    ld l, hittable_object + obj_local_30
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $74E1

; The maker writes the picked fragment's address into every fragment; the
; picked one skips the jump.
func_0d_74e1:
    ld e, hittable_object + obj_related_object2 + 1
    ld a, [de]
    and a
    ret z
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    cp d
    jr nz, .jump
    inc [hl]
.jump:
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld bc, $FCC0
    call func_2358
    ld a, $59
    jp func_0c74
    .assert $ <= $74FE
    .org $74FE

; Toward the record on page H; carry once within 2 pixels on both axes.
func_0d_74fe:
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    ld e, hittable_object + obj_y
    ld a, [de]
    ldh [hram_temp + 5], a
    ld e, hittable_object + obj_x
    ld a, [de]
    ldh [hram_temp + 4], a
    sub c
    add a, 2
    cp 5
    jr nc, .aim
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    ret c
.aim:
    call func_1e6f
    jp angle_toward.store
    .assert $ == $7523

; Within 10 pixels of the partner while it moves fast: health 0, and the
; caller's frame ends here.
func_0d_7523:
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld h, a
    ld e, hittable_object + obj_y
    ld l, e
    ld a, [de]
    sub [hl]
    add a, 10
    cp $15
    ret nc
    inc e
    inc e
    ld l, e
    ld a, [de]
    sub [hl]
    add a, 10
    cp $15
    ret nc
    ld l, hittable_object + obj_speed
    ld a, [hl]
    cp $14
    ret c
    pop hl
    ld e, hittable_object + obj_health
    xor a
    ld [de], a
    ret
    .assert $ == $7547

func_0d_7547:
    ld a, [frame_tick]
    and 7
    ret nz
    ld a, $A3
    jp func_0c74
    .assert $ == $7552

; Id 0x45: a head hidden at a home point that lunges 30 pixels at the
; controlled character when it comes near, holds, pulls back and hides. Three
; neck records of the same id stand on the line from home to the head.
    .include "shared_names.inc"
    .bank $0D

    .org $5E80
; A hit or a knock-back runs the states like any frame; there is no hazard
; check and no knock-back movement.
func_0d_5e80:
    jr z, .run
    cp 3
    jp z, func_27ce
    ret c
.run:
    call lunging_head_state
    jr nc, .own
    rst $00
    .assert $ == $5E8E
    .dw func_0d_5ea9, func_0d_5eb0, func_0d_5edc, func_0d_5edc
    .dw func_0d_5edc, func_0d_5edc, func_0d_5edc, func_0d_5edc
    .assert $ == $5E9E
.own:
    ld a, b
    dec a
    rst $00
    .assert $ == $5EA1
    .dw func_0d_5edd, func_0d_5f7d, func_0d_5f7d, func_0d_5f7d
    .assert $ == $5EA9

; The head and the neck keep their sub_id as a speed they never move by.
func_0d_5ea9:
    ld a, b
    and a
    jp nz, start_behaviour
    inc a
    ld [de], a
    .assert $ == $5EB0
; The spawner: the head where it stands, then the neck from the head
; outward, all uncounted.
func_0d_5eb0:
    ld b, 4
    call func_20b5
    ret nz
    ld b, $45
    call new_hittable
    ld l, hittable_object + obj_enabled
    ld e, l
    ld a, [de]
    ld [hl], a
    call func_21fd
    ld c, h
    call new_hittable
    call func_0d_5fc7
    call new_hittable
    inc [hl]
    call func_0d_5fc7
    call new_hittable
    inc [hl]
    inc [hl]
    call func_0d_5fc7
    jp func_2e28
    .assert $ == $5EDC
func_0d_5edc:
    ret
    .assert $ == $5EDD

func_0d_5edd:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5EE1
    .dw func_0d_5eef, func_0d_5efd, func_0d_5f0b, func_0d_5f35
    .dw func_0d_5f4b, func_0d_5f52, func_0d_5f68
    .assert $ == $5EEF

func_0d_5eef:
    ld a, 9
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld c, [hl]
    ld l, hittable_object + obj_local_31
    ld [hl+], a
    ld [hl], c
    ret
    .assert $ == $5EFD

func_0d_5efd:
    ld c, $28
    call func_1f60
    ret nc
    ld e, hittable_object + obj_state
    ld a, 10
    ld [de], a
    jp func_1e27
    .assert $ == $5F0B

; Emerging: at the animation's mark the lunge starts, acting on the tile
; the head comes out of.
func_0d_5f0b:
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    dec a
    jp nz, func_275f
    ld l, hittable_object + obj_local_33
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld a, 11
    ld [de], a
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    ld a, 6
    call func_2b3d
    call angle_toward
    add a, 2
    and $1C
    rrca
    rrca
    inc a
    jp func_2772
    .assert $ == $5F35

; Out two pixels a frame; the step that would reach 32 is not taken.
func_0d_5f35:
    call func_0d_5fcf
    ld h, d
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    add a, 2
    cp $20
    jr nc, .hold
    ld [hl], a
    ret
.hold:
    ld l, hittable_object + obj_counter
    ld [hl], 8
    jp step_state
    .assert $ == $5F4B

func_0d_5f4b:
    call count_down
    ret nz
    jp step_state
    .assert $ == $5F52

; Back one pixel a frame; home is never drawn, the head hides first.
func_0d_5f52:
    call func_0d_5fcf
    ld h, d
    ld l, hittable_object + obj_local_33
    dec [hl]
    ret nz
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    call step_state
    jp func_1e39
    .assert $ == $5F68

func_0d_5f68:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_local_31
    ld a, [hl+]
    ld c, [hl]
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], c
    xor a
    jp func_2772
    .assert $ == $5F7D

func_0d_5f7d:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5F81
    .dw func_0d_5f85, func_0d_5fa0
    .assert $ == $5F85

func_0d_5f85:
    ld a, 9
    ld [de], a
    ld a, obj_y
    call func_211e
    ld e, hittable_object + obj_local_31
    ld a, [hl+]
    ld [de], a
    inc l
    inc e
    ld a, [hl]
    ld [de], a
    ld l, hittable_object + obj_id
    ld a, [hl]
    ld e, hittable_object + obj_local_34
    ld [de], a
    ld a, 9
    jp func_2772
    .assert $ == $5FA0

; Only the id tells that the head is still there, so a record of the same
; id in its place keeps the neck.
func_0d_5fa0:
    ld a, obj_id
    call func_211e
    ld e, hittable_object + obj_local_34
    ld a, [de]
    cp [hl]
    jp nz, func_2e28
    ld l, hittable_object + obj_angle
    ld e, l
    ld a, [hl]
    ld [de], a
    ld l, hittable_object + obj_invincible_counter
    ld e, l
    ld a, [hl]
    ld [de], a
    ; Hidden while the head still emerges.
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp 11
    jr c, .distance
    ld l, hittable_object + obj_draw_flags
    ld e, l
    ld a, [hl]
    ld [de], a
.distance:
    call func_0d_5fdc
    jr func_0d_5fcf
    .assert $ == $5FC7

func_0d_5fc7:
    inc [hl]
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    ret
    .assert $ == $5FCF

; Whole pixels only: the fractions stay as they were.
func_0d_5fcf:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
    ld a, [hl]
    ld e, hittable_object + obj_angle
    jp func_20cc
    .assert $ == $5FDC

; Three, two or one quarter of the head's distance, each rounded down.
func_0d_5fdc:
    ld c, h
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    sub 2
    rst $00
    .assert $ == $5FE3
    .dw func_0d_5fdc.three, func_0d_5fdc.two, func_0d_5fdc.one
.three:
    call func_0d_5fff
    ld b, a
    add a, a
    add a, b
    jr .store
.two:
    call func_0d_5fff
    add a, a
    jr .store
.one:
    call func_0d_5fff
.store:
    ld e, hittable_object + obj_local_33
    ld [de], a
    ret
    .assert $ <= $5FFF

    .org $5FFF
func_0d_5fff:
    ld h, c
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    rrca
    rrca
    and $3F
    ret
    .assert $ == $6008

; The sub_id jump has rows for sub_ids 1-4 alone, by sub_id - 1 (RST 00
; drops bit 7): from state 8 on, any other sub_id runs nothing, where it
; would jump through the bytes after the table.
    .org $7D20
lunging_head_state:
    call sub_id_and_state
    ret c
    ld a, b
    dec a
    and $7F
    cp 4
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7D30

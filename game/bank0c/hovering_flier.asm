; Hittable object 0x17: a flier hovering 2 pixels up. Sub_id 0 flies
; straight stints, bouncing off walls; 1 flickers in and then cycles
; through speeding up, cruising, slowing down and resting; 2 flies to
; random points round the middle of the room. Defeating a 0 or a 2 defeats
; every 1 with it.
    .include "shared_names.inc"

    .bank $0C
    .org $545C
func_0c_545c:
    jr z, .run
    sub 3
    jr c, .frozen
    jr z, .defeated
    dec a
    ret z                   ; hit
    jp knockback_step_set2
; Back at hover height once the freeze is counted out.
.frozen:
    ld h, d
    ld l, hittable_object + obj_freeze_counter
    ld a, [hl]
    and a
    ret nz
    ld l, hittable_object + obj_z
    ld [hl], $FE
    ret
.defeated:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp z, func_27ce         ; a follower falls alone
    ld h, high(object_records)
.page:
    ld l, hittable_object + obj_id
    ld a, [hl+]
    cp $17
    jr nz, .next
    ld a, [hl]
    dec a
    call z, clear_health_at ; the followers fall with it
.next:
    inc h
    bit 5, h                ; past page 0xDF
    jr z, .page
    jp func_27ce
.run:
    call sub_id_and_state
    jr nc, .by_sub_id
    rst $00
    .dw flier_setup, flier_nothing, flier_nothing, flier_nothing
    .dw flier_nothing, launched_state, flier_nothing, flier_nothing
.by_sub_id:
    ld a, b
    rst $00
    .dw flier_straight, flier_follower, flier_roamer

flier_setup:
    ld a, $14
    call start_behaviour
    ld l, hittable_object + obj_z
    ld [hl], $FE
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    dec a
    jr nz, .shown
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_angle
    ld [hl], $10
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]             ; untouchable while it flickers in
.shown:
    jp func_1dfa            ; draw_flags 0xC1

flier_nothing:
    ret

flier_straight:
    ld a, [de]
    sub 8
    rst $00
    .dw flier_straight_choose, flier_straight_fly
; A straight angle and 0x30-0xAF frames; it stands still this frame.
flier_straight_choose:
    ld bc, $187F
    call random_masked
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, c
    add a, $30
    ld [hl], a
    ld l, hittable_object + obj_angle
    ld [hl], b
    ld l, hittable_object + obj_state
    inc [hl]
    jp func_0c_5624
flier_straight_fly:
    call func_0c_561d
    call count_down
    jr nz, .tick
    ld l, hittable_object + obj_state
    dec [hl]
.tick:
    jp func_275f

flier_follower:
    ld a, [de]
    sub 8
    rst $00
    .dw flier_flicker_in, flier_cruise, flier_slow_down, flier_rest, flier_speed_up
; Two frames shown, two hidden, for 60 frames.
flier_flicker_in:
    call count_down
    jr z, .end
    bit 0, [hl]
    ret nz
    jp flicker
.end:
    call func_1e42          ; shown
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_0c_556b
    jp func_275f
flier_speed_up:
    call count_down
    jp nz, func_0c_55fd
    ld l, hittable_object + obj_state
    ld [hl], 9
    call func_042f
    and $7F
    add a, $7F
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    jp func_275f
flier_slow_down:
    ld h, d
    ld l, hittable_object + obj_counter
    inc [hl]
    bit 7, [hl]
    jp z, func_0c_55fd
    ld l, hittable_object + obj_state
    inc [hl]
    jp func_275f

flier_roamer:
    ld a, [de]
    sub 8
    rst $00
    .dw flier_new_target, flier_gather_speed, flier_home_in, flier_coast
    .assert $ <= $5553

    .org $5565
; 128 frames still, then the next cycle.
flier_rest:
    call count_down
    jp nz, func_275f
    .assert $ == $556B
func_0c_556b:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0C
    ld l, hittable_object + obj_counter
    ld [hl], $7F
    ld l, hittable_object + obj_speed
    ld [hl], 5
    jp func_275f

; Every other frame counts; a turn is rare, one toward the character rarer.
flier_cruise:
    call func_0c_561d
    ld a, [frame_tick]
    rrca
    jr nc, .tick
    call count_down
    jr nz, .turn
    call step_state
    jr .tick
.turn:
    call func_042f
    cp 8
    jr nc, .tick
    ld bc, $1F1F
    call random_masked
    ld a, c
    inc b
    dec b
    jr nz, .set
    call func_1e52
.set:
    ld e, hittable_object + obj_angle
    ld [de], a
    call func_0c_5624
.tick:
    jp func_275f

flier_new_target:
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    ld l, hittable_object + obj_counter
    ld [hl], $24
    call func_0c_5635
flier_gather_speed:
    call count_down
    jr nz, .faster
    ld l, hittable_object + obj_state
    inc [hl]
    jr flier_home_in
.faster:
    ld a, [hl]
    and 7
    jr nz, flier_home_in
    ld l, hittable_object + obj_speed
    ld a, [hl]
    add a, 5
    ld [hl], a
; Within a pixel on both axes: coast on; otherwise toward the point.
flier_home_in:
    ld h, d
    ld l, hittable_object + obj_local_30
    call point_and_own_position
    sub c
    inc a
    cp 3
    jr nc, .go
    ld l, hittable_object + obj_y
    ld a, [hl]
    sub b
    inc a
    cp 3
    jr nc, .go
    ld l, hittable_object + obj_state
    ld [hl], $0B            ; also from the speed-up
    ld l, hittable_object + obj_counter
    ld [hl], $1C
    jp flier_coast
.go:
    call move_toward_point
    call func_0c_5624
    jp func_275f
    .assert $ <= $55FD

    .org $55FD
; Move, then the speed of the third of counter it is in, for the next frame.
func_0c_55fd:
    call func_0c_561d
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    ld hl, flier_phase_speeds
    cp $2A
    jr c, .speed
    inc hl
    cp $54
    jr c, .speed
    inc hl
.speed:
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], a
    jp func_275f
    .assert $ <= $561A

    .org $561A
flier_phase_speeds:
    .db $14, $0A, $05
    .assert $ == $561D

; Move, and off a wall (probe set 2) with the facing of the new angle.
func_0c_561d:
    call func_1fdb
    call bounce_set2
    ret z
    .assert $ == $5624
; Facing 1 for angles below 0x10, else 0, each its animation.
func_0c_5624:
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl-]             ; HL: direction
    cp $10
    sbc a, a
    and 1
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ <= $5635

    .org $5635
; A point 0x28 above to 0x28 below and 0x38 either side of the room's middle.
func_0c_5635:
    ld bc, $7070
    call random_masked
    ld a, b
    sub $20
    jr nc, .row
    xor a                   ; the top row three times as likely
.row:
    ld b, a
    ld a, [room_bounds]
    srl a
    add a, b
    sub $28
    ld h, d
    ld l, hittable_object + obj_local_30
    ld [hl+], a
    ld a, [room_bounds + 1]
    srl a
    add a, c
    sub $38
    ld [hl], a
    ret
    .assert $ <= $565A

; The coast, in the free room at the end of the bank: the speed falls by 5
; every 8 frames, past 0 if it must.
    .org $7F61
flier_coast:
    call count_down
    jr nz, .coast
    ld l, hittable_object + obj_state
    ld [hl], 8
    jp flier_new_target
.coast:
    ld a, [hl]
    and 7
    jr nz, .move
    ld l, hittable_object + obj_speed
    ld a, [hl]
    sub 5
    ld [hl], a
.move:
    call func_1fdb
    jp func_275f
    .assert $ <= $7F80

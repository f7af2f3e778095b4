; Id 0x51, an attack of hittable id 0x04: a flickering flash, a bolt that
; waits, then flies at the controlled character leaving trail pieces, and
; those pieces. A record linked to its maker vanishes once the maker is in
; state 0x0E; the unlinked trail pieces read address 0x0004, which never
; holds 0x0E.
    .include "shared_names.inc"

    .bank $10

    .org $5BCD
func_10_5bcd:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0E
    jp z, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw linked_flash, linked_bolt, linked_trail

; Seen on its first run and every second one after; gone on its 64th.
linked_flash:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], $40
    ld l, secondary_object + obj_damage
    ld [hl], $F0
    ld l, secondary_object + obj_draw_flags
    ld [hl], $02
    ld a, $5C
    call func_0c74
.run:
    call func_10_40a7
    jp z, func_3eba
    jp linked_flicker

linked_bolt:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw linked_bolt_start, linked_bolt_wait, linked_bolt_flying

linked_bolt_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_tile_base
    ld a, [hl]
    add a, $0E
    ld [hl], a
    ld l, secondary_object + obj_counter
    ld [hl], $18
    ld a, 4
    call func_28cf
    jp func_1e27

linked_trail:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jp nz, linked_trail_run
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_angle
    ld a, [hl]
    ld c, 1
    cp $0C
    jr c, linked_trail_shape
    inc c
    cp $19
    jr c, linked_trail_shape
    inc c
    jr linked_trail_shape
    .assert $ == $5C44

; Trail pieces' radius_y, radius_x: animations 1 and 3, then 2.
    .org $5C44
linked_trail_radii:
    .db $08, $0A, $0A, $0A
    .assert $ == $5C48

; The counter's zero is decremented to 0xFF, and the offset it was made
; with is undone.
linked_bolt_wait:
    call func_10_40a7
    jp nz, func_28bf
    dec [hl]
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_attributes_base
    ld a, 5
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_y
    ld a, [hl]
    add a, 8
    ld [hl+], a
    inc l
    ld a, [hl]
    sub $10
    ld [hl], a
    call func_1e5a
    ld e, secondary_object + obj_angle
    ld [de], a
    ld c, a
    ld b, $50
    ld a, 2
    jp func_210a

; Once the counter is down to 0 it stays there, and a trail piece is made
; on every run.
linked_bolt_flying:
    call func_10_4072
    jr nc, .free
    ld b, $56
    call func_24af
    jr nz, .gone
    ld a, $3C
    call func_24a7
.gone:
    jp func_3eba
.free:
    call func_10_40a7
    ld a, [hl]
    and 7
    jr nz, .move
    call func_3ea7
    jr nz, .move
    ld [hl], $51
    inc l
    ld [hl], 2
    ld l, secondary_object + obj_angle
    ld e, l
    ld a, [de]
    ld [hl], a
    call func_21fd
.move:
    call func_1fc6
    jp func_28bf

; Animation 1-3 by the angle, the radii by the animation.
linked_trail_shape:
    ld a, c
    dec a
    and 1
    add a, a
    add a, LOW(linked_trail_radii)
    ld l, a
    ld h, HIGH(linked_trail_radii)
    ld a, [hl+]
    ld e, secondary_object + obj_radius_y
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld a, c
    call func_28cf
    jp func_1e30
    .assert $ <= $5CC2

; Id 0x52, the other attack of hittable id 0x04: a shot that waits, then
; flies; one that circles below its start, flies out and splits in three;
; one that waits, then flies at the controlled character. Denser than
; usual: the behaviour's room is pinned by the split and its neighbours.
    .org $5CC2
func_10_5cc2:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0E
    jp z, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw linked_shot, linked_orbiter, linked_seeker

; States 0-2 by hand: the wait falls into the flight.
linked_shot:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, linked_shot_run
    ld c, $0A
; State 0 of the shots that wait: A = 0, E = state, C = the wait.
linked_wait_start:
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], c
    jp func_1e27
linked_shot_run:
    dec a
    jr nz, func_10_5cfc
    call func_10_40a7
    jp nz, func_28bf
    ld a, $A4
    call func_0c74
    ld a, 2
    ld [de], a
    call func_28cf
    .assert $ == $5CFC

; A cell of 0xFF ahead ends the flight.
func_10_5cfc:
    call func_10_407e
    jp z, func_3eba
linked_move:
    call func_1fdb
    jp func_28bf

linked_orbiter:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw linked_orbiter_start, linked_orbiter_circle, linked_orbiter_out, func_10_5cfc

; A split piece flies at once; the linked one circles a point 32 px below.
linked_orbiter_start:
    ld h, d
    ld l, secondary_object + obj_speed
    ld [hl], $50
    call func_1e27
    ld l, secondary_object + obj_param
    ld a, [hl]
    and a
    jp nz, linked_orbiter_flight
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $28
    ld l, secondary_object + obj_radius_y
    ld a, 4
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_y
    ld a, [hl]
    add a, $20
    ld l, secondary_object + obj_local_30
    ld [hl], a
    ld l, secondary_object + obj_x
    ld a, [hl]
    ld l, secondary_object + obj_local_31
    ld [hl], a
    ld a, 1
    call func_28cf
; One angle step on each even count.
linked_orbiter_circle:
    call func_10_40a7
    jr z, .out
    bit 0, [hl]
    jr nz, .place
    ld l, secondary_object + obj_angle
    ld a, [hl]
    inc a
    and $1F
    ld [hl], a
.place:
    ld l, secondary_object + obj_local_30
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld e, secondary_object + obj_angle
    ld a, 8
    call func_20cc
    jp linked_flicker
; Reached only from the dispatch, so E is still the state.
.out:
    ld [hl], $0A
    ld a, $BE
    call func_0c74
    ld a, 2
    ld [de], a
    call func_1e27
    jp func_28bf

; Straight on with the small radii.
linked_orbiter_flight:
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 3
    ld l, secondary_object + obj_radius_y
    ld a, 2
    ld [hl+], a
    ld [hl], a
    ret

    .org $5D80
linked_orbiter_out:
    call func_10_40a7
    jp nz, linked_move
    call linked_orbiter_flight
    xor a
    call func_28cf
    call func_24ad
    ld b, $FD
    call func_10_5d97
    ld b, $03
    .assert $ == $5D97

; A split piece at this record's angle + B; none free, none made.
func_10_5d97:
    call func_3ea7
    ret nz
    ld [hl], $52
    inc l
    ld a, 1
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_angle
    ld e, l
    ld a, [de]
    add a, b
    and $1F
    ld [hl], a
    jp func_21fd

    .assert $ <= $5DBF

; The trail piece ends with its animation; tails in free room, the
; behaviour's own being full.
    .org $7FC8
linked_trail_run:
    ld h, d
    ld l, secondary_object + obj_anim_param
    bit 7, [hl]
    jp nz, func_3eba
; Toggle the flicker bit, then animate.
linked_flicker:
    ld h, d
    ld l, secondary_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    jp func_28bf
    .assert $ <= $7FE0


; The aimed shot; a tail in free room, the behaviour's own being full.
    .org $7DC0
linked_seeker:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw linked_seeker_start, linked_seeker_wait, linked_seeker_aim, func_10_5cfc

linked_seeker_start:
    ld c, $0F
    xor a
    jp linked_wait_start

linked_seeker_wait:
    call func_10_40a7
    jp nz, func_28bf
    ld [hl], $0F
    ld a, $A8
    call func_0c74
    ld a, 2
    ld [de], a
    ld a, 1
    jp func_28cf

linked_seeker_aim:
    call func_10_40a7
    jp nz, func_28bf
    ld a, 3
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_speed
    ld [hl], $5A
    call func_1e5a
    ld e, secondary_object + obj_angle
    ld [de], a
    ld a, 2
    jp func_28cf
    .assert $ <= $7E00

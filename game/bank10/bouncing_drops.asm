; Secondary id 0x11 by sub_id: 0 a piece that bounces away with halving
; height, 1 a drop that rises out of the room and falls back onto a random
; spot of the view, 2 only that fall. The object status is never looked at.
    .include "shared_names.inc"

    .bank $10

    .org $4B47
; The falling kind's states after the first are the rising kind's from the
; fall on: one table serves both, one entry apart.
func_10_4b47:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld e, secondary_object + obj_state
    and a
    jr z, .bouncer
    dec a
    ld a, [de]
    jr z, .drop
    and a
    jr z, raindrop_place_at_once
    inc a
.drop:
    rst $00
    .dw raindrop_start, raindrop_rising, raindrop_hidden, raindrop_falling, raindrop_landing
    .dw raindrop_splash
.bouncer:
    ld a, [de]
    rst $00
    .dw bouncer_start, bouncer_bouncing

; Until 9-16 pixels above the room's top row. z is a signed byte, so a
; drop starting low enough never gets there.
raindrop_rising:
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    ld l, secondary_object + obj_z
    add a, [hl]
    add a, 8
    cp $F8
    jr nc, .gone_up
    ld c, $10
    jp func_1f04
.gone_up:
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    call func_1e39
    jr raindrop_place

; Invisible in this frame: nothing sets draw_flags.
raindrop_place_at_once:
    ld a, 1
    ld [de], a
    .assert $ == raindrop_place
; Above a random spot of the view, lifted to the room's top edge.
raindrop_place:
    call func_042f
    ld b, a
    and $70
    add a, 8
    ld c, a
    ldh a, [camera_y]
    add a, c
    ld h, d
    ld l, secondary_object + obj_y
    ld [hl], a
    cpl
    inc a
    and $FE
    ld l, secondary_object + obj_z
    ld [hl], a
    ld a, b
    and 7
    swap a
    add a, $18
    ld c, a
    ldh a, [camera_x]
    add a, c
    ld l, secondary_object + obj_x
    ld [hl], a
    ld a, 2
    jp func_28cf

; Up at 2.5 pixels a frame, away on an angle of the lower half-circle.
bouncer_start:
    ld bc, $FD80
    call func_2358
    ld l, secondary_object + obj_state
    ld [hl], 1
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    call func_1e15
    call func_042f
    and $0F
    add a, 8
    ld e, secondary_object + obj_angle
    ld [de], a
    jp func_10_4c69

; No sideways step on a bounce frame: the turn (-1, none, +1 or +2 by a
; random 0-3) is all that happens.
bouncer_bouncing:
    ld c, $16
    call func_232b
    jp c, func_3eba
    jp nz, func_1fdb
    call func_042f
    and 3
    dec a
    ret z
    ld h, d
    ld l, secondary_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
    jp func_10_4c69

; Twice the size and damage of the falling kind.
raindrop_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_radius_y
    ld a, [hl]
    add a, a
    ld [hl+], a
    ld [hl+], a
    sla [hl]
    ld l, secondary_object + obj_speed
    ld [hl], 5
    ld bc, $FC00
    call func_2358
    call func_042f
    and $1F
    ld e, secondary_object + obj_angle
    ld [de], a
    ld a, 1
    call func_28cf
    jp func_1e15

; The states below serve both kinds, one state apart: each moves on with
; an increment. (The hidden wait lies after the speed by angle.)
; Two pixels a frame; the room's ground-effect tiles take the drop over.
raindrop_falling:
    call func_28bf
    ld h, d
    ld l, secondary_object + obj_z
    inc [hl]
    inc [hl]
    ret nz
    call func_21e0
    jp c, func_3eba
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    jp func_1e27

; On the ground from the start, so the splash follows at once.
raindrop_landing:
    call func_28bf
    ld c, $16
    call func_1f04
    jp nz, func_1fdb
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_tile_base
    ld [hl], $26
    ld a, 3
    call func_28cf
    ld a, $81
    jp func_0c74

; The splash grows by its animation's stage; 0xFF ends it.
raindrop_splash:
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_3eba
    dec a
    ld hl, splash_radius_table
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    call func_2495
    jp func_28bf
    .assert $ <= $4C69

; speed by angle A: half speed on the angles 0x0D-0x13 around straight down.
    .org $4C69
func_10_4c69:
    sub $0D
    cp $14 - $0D
    ld b, $14
    jr nc, .store
    ld b, $0A
.store:
    ld e, secondary_object + obj_speed
    ld a, b
    ld [de], a
    ret

; Hidden until counter runs out (at once for the falling kind).
raindrop_hidden:
    call func_10_40a7
    ret nz
    ld [hl], $10
    ld l, secondary_object + obj_state
    inc [hl]
    jp func_1df1

    .assert $ <= $4C89

; (radius_y, radius_x) by splash stage, at byte offset anim_param.
    .org $4C89
splash_radius_table:
    .db $04, $09, $06, $0B, $09, $0C, $0A, $0D, $0B, $0E
    .assert $ == $4C93

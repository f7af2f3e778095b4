; Two projectiles of hittable objects. The charged shot (id 0x39) sits 26
; pixels above its maker for 32 frames while the maker stays shown, then
; flies at the player at 1.5 pixels a frame, flickering between two
; palettes, until a wall; hits change nothing, and the maker cancels it by
; a 0xFF page byte in related_object. The volley projectile (id 0x3A) has
; four patterns by sub_id: an aimed shot, an aimed pair, a lobbed charge
; that bursts into a ring of six, and a homing shot; every speed follows
; the maker's health at the moment it is chosen.
    .include "shared_names.inc"

    .bank $10

; --- The charged shot ------------------------------------------------------

    .org $69E9
func_10_69e9:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_y
    ld a, [hl]
    sub $1A
    ld [hl], a
    ld l, secondary_object + obj_counter
    ld [hl], $20
    ld l, secondary_object + obj_speed
    ld [hl], $3C
    call func_1e15
    ld a, $BF
    jp func_0c74
.run:
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    inc a
    jp z, func_3eba
    .assert $ == $6A0F
    call charged_charge
    ; Flying: the maker is no longer looked at.
    call func_10_407e
    jp z, func_3eba
    ld a, [frame_tick]
    rra
    jr c, .move
    ld e, secondary_object + obj_attributes
    ld a, [de]
    xor $07
    ld [de], a
.move:
    jp func_1fdb
    .assert $ == $6A27

; Back to the caller only once the charge is over; a frame of the charge
; ends the run with the caller's return address dropped. The maker is
; looked at before the countdown, so a maker hidden on the last frame
; stops the shot before it fires.
    .org $6A28
charged_charge:
    ld e, secondary_object + obj_counter
    ld a, [de]
    and a
    ret z
    pop af
    ld a, obj_draw_flags
    call func_211e
    bit 7, [hl]
    jp z, func_3eba
    call func_10_40a7
    jr z, .fire
    cp $18
    jp nz, func_28bf
    ld a, 1
    jp func_28cf
.fire:
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    ld a, $BE
    call func_0c74
    ld a, 2
    jp func_28cf
    .assert $ == $6A5C

; --- The volley projectile -------------------------------------------------

; A hit by collision type 0-3 leaves nothing behind; 4 and up a burst.
    .org $6A5D
func_10_6a5d:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    and $7F
    cp 4
    jp c, func_3eba
    .assert $ == $6A69
    jp volley_burst
.run:
    call volley_pattern_bound
    ld e, secondary_object + obj_state
    rst $00
    .dw volley_aimed, volley_pair, volley_lob, volley_homing
    .assert $ == $6A7A

; Every pattern is entered with E = state.
volley_aimed:
    ld a, [de]
    and a
    jr z, volley_aimed_setup
volley_flight:
    call func_10_407e
    jp z, func_3eba
    call func_1fdb
    jp func_28bf
volley_aimed_setup:
    .assert $ == $6A8A
    call func_10_6be3
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    call volley_fast
    jp func_1e15
    .assert $ == $6A99

; A copy keeps the angle its maker gave it and makes no copy itself.
volley_pair:
    ld a, [de]
    and a
    jr nz, volley_flight
    call func_10_6be3
    call volley_slow
    ld e, secondary_object + obj_param
    ld a, [de]
    and a
    ret nz
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    sub 2
    and $1F
    ld b, a
    ld e, 1
    .assert $ == $6AB5

; A copy of sub_id E at angle B, at this record's y, x and z, with its
; maker; the rest of the new record is left as it was found. None free:
; no copy. C kept.
volley_copy:
    call func_3ea7
    ret nz
    ld [hl], $3A
    inc l
    ld [hl], e
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_angle
    .assert $ == $6AC2
func_10_6ac2:
    ld [hl], b
    call func_21fd
    jp volley_copy_maker
    .assert $ == $6AC9

; The lobbed charge, by state.
    .org $6ACC
volley_lob:
    ld a, [de]
    rst $00
    .dw volley_lob_setup, volley_lob_fly, volley_lob_wait, volley_flight
    .assert $ == $6AD6

; The target is where the player stands now; a ring shot starts at once.
volley_lob_setup:
    ld h, d
    ld l, secondary_object + obj_attributes_base
    ld a, $03
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_param
    ld a, [hl]
    and a
    jr z, volley_lob_target
    ld a, 3
    ld [de], a
    .assert $ == $6AE6
    call volley_fast
volley_ring_look:
    ld a, 1
    call func_28cf
    jp func_1e27
volley_lob_target:
    .assert $ == $6AF1
    call func_10_6be3
    ld l, secondary_object + obj_local_30
    ldh a, [player_y_copy]
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    .assert $ == $6AFC

; Speed by the maker's health: 0x10 and up, 0x0A-0x0F, below 0x0A.
volley_lob_speed:
    ld a, obj_health
    call func_211e
    ld a, [hl]
    cp $10
    ld c, $19
    jr nc, .set
    cp $0A
    ld c, $2D
    jr nc, .set
    ld c, $41
.set:
    ld e, secondary_object + obj_speed
    ld a, c
    ld [de], a
    jp func_1e15
    .assert $ == $6B17

; Within 2 pixels on both axes (as bytes) of the target it bursts there,
; once a scripted record is free; no wall stops it on the way.
volley_lob_fly:
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    ldh [hram_temp + 5], a
    ld l, secondary_object + obj_x
    ld a, [hl]
    ldh [hram_temp + 4], a
    ld l, secondary_object + obj_local_31
    sub [hl]
    add a, 2
    cp 5
    ld c, [hl]
    dec l
    ld b, [hl]
    jr nc, .fly
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    jr c, .burst
.fly:
    call func_1e6f
    ld e, secondary_object + obj_angle
    ld [de], a
    call func_1fdb
    jp func_28bf
.burst:
    ld bc, $0502
    call func_24b1
    ret nz
    ld a, h
    ld h, d
    ld l, secondary_object + obj_related_object2 + 1
    ld [hl-], a
    ld [hl], scripted_object
    ld l, secondary_object + obj_state
    ld [hl], c
    jp func_1e39
    .assert $ == $6B57

; Hidden until the burst's animation has reached its end, then until five
; records are free; the ring goes out from the burst point.
    .org $6B59
volley_lob_wait:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    ld b, 5
    call func_20b0
    ret nz
    ld c, 5
.ring:
    ld hl, ring_angle_table - 1
    ld a, c
    rst $10
    ld b, [hl]
    ld e, 2
    call volley_copy
    dec c
    jr nz, .ring
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 3
    ld l, secondary_object + obj_angle
    ld [hl], $1D
    .assert $ == $6B80
    call volley_fast
    jp volley_ring_look
    .assert $ <= $6B8B

    .org $6B8B
ring_angle_table:
    .db $03, $08, $0D, $13, $18
    .assert $ == $6B90

; Turns one step toward the player every seventh run and bursts on the
; 240th, crossing walls.
volley_homing:
    ld a, [de]
    and a
    jr z, .setup
    call func_10_40a7
    .assert $ == $6B97
    jr z, volley_burst
    inc l
    dec [hl]
    jr nz, .move
    ld [hl], 7
    call func_1e52
    call func_1f92
.move:
    call func_1fdb
    jp func_28bf
    .assert $ == $6BAB
    .org $6BAC
.setup:
    call func_10_6be3
    ld l, secondary_object + obj_counter
    ld [hl], $F0
    inc l
    ld [hl], 7
    ld l, secondary_object + obj_attributes_base
    ld a, $02
    ld [hl+], a
    ld [hl], a
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
    .assert $ == $6BC2

; Speed by the maker's health as above, then shown at priority 0.
volley_slow:
    ld a, obj_health
    call func_211e
    ld a, [hl]
    cp $10
    ld c, $1E
    jr nc, .set
    cp $0A
    ld c, $2D
    jr nc, .set
    ld c, $3C
.set:
    ld e, secondary_object + obj_speed
    ld a, c
    ld [de], a
    jp func_1e15
    .assert $ == $6BDD

; No scripted record free: gone without the burst.
volley_burst:
    call func_24ad
    jp func_3eba
    .assert $ == $6BE3

; The next state, and the shot starts where the maker was drawn: y + z,
; z = 0. E = state on entry; HL = y on return.
func_10_6be3:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_z
    ld a, [hl]
    ld [hl], 0
    ld l, secondary_object + obj_y
    add a, [hl]
    ld [hl], a
    ret
    .assert $ == $6BF0

volley_fast:
    ld a, obj_health
    call func_211e
    ld a, [hl]
    cp $10
    ld c, $3C
    jr nc, .set
    cp $0A
    ld c, $5A
    jr nc, .set
    ld c, $78
.set:
    ld e, secondary_object + obj_speed
    ld a, c
    ld [de], a
    ret
    .assert $ == $6C09

; The end of the copy, placed in free room: the copy takes this record's
; maker.
    .org $7C00
volley_copy_maker:
    ld l, secondary_object + obj_related_object
    ld e, l
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    ret
    .assert $ <= $7C10

; A = the pattern, without bit 7, which RST 00 drops: a sub_id past the four
; drops this return, so the frame ends there, where the game ran the code
; after the table as its words.
    .org $7CF0
volley_pattern_bound:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 4
    ret c
    pop hl
    ret
    .assert $ <= $7D00

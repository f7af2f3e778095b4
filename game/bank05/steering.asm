; Speed profiles and steering of the controlled character (page D): a
; profile gives the top speed by ground and the speed boost, and the pace
; of steering; the steering step turns the angle a step toward a target,
; speeding up, braking or stopping. Walking, sliding, air control and
; swimming share them.
    .include "shared_names.inc"
    .bank 5

; The steering step toward the d-pad.
    .org $5828
func_05_5828:
    ld a, [player_input_angle]
    .assert $ == $582B
; The steering step toward angle A (0xFF: no input). The snaps to the
; target or its opposite happen every call, turning and the speed change
; once a steer period.
func_05_582b:
    ld c, a
    ld h, d
    ld l, obj_angle
    bit 7, [hl]
    jr z, .moving
    ld [hl], c
    ret
.moving:
    bit 7, c
    jr z, .target
    ld b, 0                 ; no input: brakes on the ground
    ld a, [player_airborne]
    cp 1
    sbc a, a
    and -5
    ld e, a
    jr .tick
.target:
    ld a, c
    sub [hl]
    add a, 4
    and $1F                 ; 4 when the target is the angle
    ld e, 5                 ; ahead: speeds up
    ld b, -1
    cp 9
    jr c, .near
    ld e, a
    sub $10                 ; 4 when the target is opposite
    cp 9
    jr nc, .side
    ld b, a
    ld a, c
    xor $10
    ld c, a
    ld a, b
    ld e, -5                ; behind: brakes, kept opposite
    ld b, 1
.near:
    cp 3
    jr c, .tick
    cp 6
    jr c, .snap
    ld a, b
    cpl
    inc a
    ld b, a
    jr .tick
.snap:
    ld [hl], c
    ld b, 0
    jr .tick
.side:
    ld b, 1
    ld a, e
    ld e, 0
    cp $10
    jr c, .tick
    ld b, -1
.tick:
    ld l, obj_velocity_x    ; the steer timer, then the period
    inc [hl]
    ld a, [hl+]
    cp [hl]
    ret c
    dec l
    ld [hl], 0
    ld l, obj_angle
    ld a, [hl]
    add a, b
    and $1F
    ld [hl], a
    ld l, obj_speed
    ld a, [hl]
    add a, e
    jr z, .stop
    bit 7, a
    jr nz, .stop
    inc l                   ; the top speed
    cp [hl]
    jr c, .set
    ld a, [hl]
.set:
    dec l
    ld [hl], a
    ret
.stop:
    ld [hl], 0
    ld l, obj_velocity_x
    ld [hl], $12            ; the restart and the step after it come at once
    ld l, obj_angle
    ld [hl], $FF
    ret
    .assert $ <= $58B2

; The walking profile.
    .org $5BDF
func_05_5bdf:
    ld c, 0
    .assert $ == $5BE1
; Profile C (0x00 walking, 0x88 sliding): newly selected, its speed and
; steer period; every call, the top speed by ground class and the boost,
; and for the walking profile the speed.
func_05_5be1:
    ld h, d
    ld l, obj_local_36
    ld a, [hl]
    cp c
    jr z, .top
    ld [hl], c
    ld a, c
    and $7F
    ld hl, speed_profile_table
    rst $10
    ld a, [hl+]
    ld b, [hl]
    ld h, d
    and a
    jr z, .period
    ld l, obj_speed
    ld [hl], a
.period:
    ld l, obj_velocity_x
    ld [hl], 0
    inc l
    ld [hl], b
.top:
    ld b, 0                 ; class 2
    ld a, [player_ground_type]
    dec a
    cp 2
    jr c, .fixed            ; types 1 and 2: no boost
    cp 4
    jr z, .boost
    inc b                   ; class 3
    cp 3
    jr z, .boost
    cp 5
    jr z, .boost
    inc b                   ; class 4
.boost:
    push bc
    call func_2b2f          ; Z when no countdown runs
    pop bc
    jr z, .fixed
    inc b
    inc b
    inc b
.fixed:
    ld a, c
    and $7F
    add a, b
    ld hl, speed_profile_table + 2
    rst $10
    ld a, [hl]
    ld h, d
    ld l, obj_velocity_y_high
    ld [hl], a
    bit 7, c
    ret nz
    dec l
    ld [hl], a
    ret
    .assert $ <= $5C34
    .org $5C34
; By profile: the speed on selection (0: kept), the steer period, then the
; top speeds of ground classes 2, 3 and 4, without and with the boost.
speed_profile_table:
    .db $28, $00, $1E, $14, $28, $2D, $1E, $3C
    .db $00, $06, $28, $28, $28, $3C, $3C, $3C
    .assert $ == $5C44

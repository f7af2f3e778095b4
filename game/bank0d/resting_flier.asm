; Id 0x3E: a flier that rests on the ground, takes off along a height and
; speed profile to 6 pixels up, flies at random for 180-256 frames and
; lands along the same profile backwards. In the air hits do not stop it;
; on the ground they cost it the frame. No hazard check, no knock-back.
    .include "shared_names.inc"
    .bank $0D

    .org $57CD
func_0d_57cd:
    jr z, .run
    cp 3
    jp z, func_27ce         ; defeated
    ld e, hittable_object + obj_collision_reaction_row
    ld a, [de]
    ret c                   ; frozen
    cp $55
    ret nz                  ; hit or knocked back on the ground
.run:
    call func_0d_586f
    call resting_flier_state
    rst $00
    .assert $ == $57E2
.states:
    .dw .first, func_0d_5801, func_0d_5801, func_0d_5801
    .dw func_0d_5801, launched_state, func_0d_5801, func_0d_5801
    .dw resting_flier_rest, resting_flier_take_off, resting_flier_fly, resting_flier_land
    .assert $ == $57FA
; The speed start_visible writes is the table's low byte; the profile
; replaces it before the first move.
.first:
    call start_visible
    ld l, hittable_object + obj_counter
    ld [hl], 1
    .assert $ == $5801
func_0d_5801:
    ret

resting_flier_rest:
    call count_down
    ret nz
    ld [hl], $7F
    dec l
    dec l
    inc [hl]                ; state 9
    call func_1dfa          ; draw_flags 0xC1
.tick:
    jp func_275f
    .assert $ <= $581A
    .org $581A

resting_flier_take_off:
    call count_down
    jp nz, func_0d_587d
    dec l
    dec l
    inc [hl]                ; state 10
    call func_042f
    and 7
    ld hl, resting_flier_flight_times
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    call angle_random
    jr resting_flier_rest.tick
    .assert $ == $5835

; A flight time of 0 lasts 256 frames: the count wraps on its first step.
resting_flier_fly:
    call count_down
    jr nz, .fly
    dec l
    dec l
    inc [hl]                ; state 11, counter 0
    jp func_275f
.fly:
    ld a, [hl]
    and $1F
    call z, angle_random
    call func_1fdb
    call bounce_set2
    jp func_275f
    .assert $ <= $5851
    .org $5851

; Down on a cell that is not free it rests one frame and takes off again.
resting_flier_land:
    ld h, d
    ld l, hittable_object + obj_counter
    inc [hl]
    ld a, [hl]
    cp $80
    jp nz, func_0d_587d
    call func_149b          ; Z when free; DE kept
    jr z, .rest
    ld e, hittable_object + obj_counter
    ld a, 1
    ld [de], a
.rest:
    ld e, hittable_object + obj_state
    ld a, 8
    ld [de], a
    call func_1e03          ; draw_flags 0xC2
    jr resting_flier_rest.tick
    .assert $ <= $586F
    .org $586F

; The reaction row of the height the last frame left: 0x2E on the ground.
func_0d_586f:
    ld e, hittable_object + obj_z
    ld a, [de]
    and a
    ld a, $2E
    jr z, .set
    ld a, $55
.set:
    ld e, hittable_object + obj_collision_reaction_row
    ld [de], a
    ret
    .assert $ == $587D

; Height and speed by step (counter - 1) / 8 in the lowest 0x41 counts,
; with a move; then the animation rate of the count.
func_0d_587d:
    ld e, hittable_object + obj_counter
    ld a, [de]
    dec a
    cp $41
    jr nc, .rate
    rrca
    rrca
    rrca
    and $1F
    ld c, a
    sub 6
    jr c, .height           ; steps 0-5: 6 to 1 pixels up
    xor a
.height:
    ld e, hittable_object + obj_z
    ld [de], a
    ld hl, resting_flier_speeds
    ld a, c
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    call func_1fdb
    call bounce_set2
.rate:
    ld e, hittable_object + obj_counter
    ld a, [de]
    swap a
    and $0F
    ld hl, resting_flier_rates
    rst $10
    ld a, [hl]
    inc a
    jr nz, .masked
    call func_275f          ; 0xFF, two ticks
    jr .tick
.masked:
    dec a
    ld hl, frame_tick
    and [hl]
    ret nz
.tick:
    jp func_275f
    .assert $ == $58BF

; Animation masks by counter / 16 (0xFF: two ticks a frame).
resting_flier_rates:
    .db $FF, $FF, $FF, $00, $00, $01, $03, $07
    .assert $ == $58C7
; Speeds by step (counter - 1) / 8.
resting_flier_speeds:
    .db $1E, $1E, $1E, $14, $14, $0A, $0A, $05, $05
    .assert $ == $58D0
; Flight times by a random 0-7.
resting_flier_flight_times:
    .db $B4, $B4, $D2, $D2, $F0, $F0, $00, $00
    .assert $ == $58D8

; A = state for the state jump, E on it; a state past its twelve rows runs
; nothing, as an idle one, where it would jump through the bytes after the
; table. RST 00 drops bit 7: a state from 0x80 runs the row of its low bits.
; The second test flips bit 7, so that 12-0x7F stay past the rows.
    .org $7DC0
resting_flier_state:
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 12
    ret c
    xor $80
    cp 12
    ret c
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7DD0

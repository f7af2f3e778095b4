; Id 0x4E: a shot that grows where it is made, turns harmful when its
; animation says so and, after 0x1E frames, flies at the character. Hits
; of collision type 3 or 5-8, or a wall after the launch, burst it.
    .include "shared_names.inc"

    .bank $10

    .org $5AEC
func_10_5aec:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $83
    jr z, .burst
    and $7F
    sub 5
    cp 4
    jr c, .burst
.run:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, .later
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    ld l, secondary_object + obj_speed
    ld [hl], $5A
    ld a, $8D
    call func_0c74
    jp func_1e27
.later:
    dec a
    jr nz, .flying
    call func_10_40a7
    jr z, .launch
    ; The entry current before this frame's tick decides.
    ld l, secondary_object + obj_anim_param
    bit 0, [hl]
    jr z, .tick
    ld [hl], 0
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
.tick:
    jp func_28bf
.launch:
    dec l
    dec l
    inc [hl]
    call func_1e52
    ld e, secondary_object + obj_angle
    ld [de], a
.flying:
    call func_1fdb
    call func_10_4072
    ret nc
.burst:
    ld b, $09
    call func_24af
    jp func_3eba
    .assert $ <= $5B46

; Id 0x54: a hopping creature that makes its companion (id 0x5F) in its
; first frame and leads it. Dormant until the scripted sequence reaches
; step 2: then it hops back toward the middle of the room, hops around the
; controlled character, or attacks in one of five patterns that the
; companion acts out. Blows of type 0x0A and 0x0B stun both for 10 frames.
    .include "shared_names.inc"
    .bank $0D

    .org $7099
func_0d_7099:
    jr z, .run
    cp 2
    ret z
    cp 3
    jp z, func_2e28         ; no defeat object: the companion goes by itself
    cp 5
    jp z, knockback_step
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    and $7F
    cp $0A
    jr z, .stun
    cp $0B
    jr nz, .run
.stun:
    call func_0d_73df
    ld h, d
    ld l, hittable_object + obj_health
    ld [hl], $40
    ld l, hittable_object + obj_counter
    ld [hl], $0A
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0F
    jr z, .run              ; a second stun only restarts the count
    ld [hl], $0F
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, 5
    call func_2772          ; the hurt look of the facing
    call leader_stun_companion
    jr .run
    .assert $ <= $70E0
    .org $70E0
.run:
    call func_0d_7323
    ld a, [sequence_progress]
    cp 2
    ld e, hittable_object + obj_state
    ld a, [de]
    jr z, .states
    and a
    jp nz, func_0d_7312     ; dormant: hop in place only
.states:
    rst $00
    .assert $ == $70F2
    .dw func_0d_7112, func_0d_7135, func_0d_7135, func_0d_7135
    .dw func_0d_7135, func_0d_7135, func_0d_7135, func_0d_7135
    .dw func_0d_7136, func_0d_7151, func_0d_7157, func_0d_7163
    .dw hopping_leader_attack, func_0d_7185, func_0d_719f, func_0d_71bf
    .assert $ == $7112

; The companion, not counted among the enemies; linked both ways. With no
; free record it tries again next frame.
func_0d_7112:
    call func_2e15
    ret nz
    ld [hl], $5F
    ld l, hittable_object + obj_related_object
    ld a, hittable_object
    ld [hl+], a
    ld [hl], d
    ld e, hittable_object + obj_related_object2
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    call func_21fd
    call func_0d_736d
    ld e, hittable_object + obj_local_30
    ld a, 1
    ld [de], a
    call func_2772
    jp func_1e03
    .assert $ == $7135

func_0d_7135:
    ret

; Outside the middle box: back toward it. Inside: attack when the
; character stands right in front, else one hop.
func_0d_7136:
    call func_0d_72d4
    inc a
    ld a, 13
    jr nz, .store
    call func_0d_73b1
    ld a, 11
    jr c, .store
    ld a, 9
.store:
    ld e, hittable_object + obj_state
    ld [de], a
    jp func_275f
    .assert $ <= $7151

    .org $7151
func_0d_7151:
    call step_state
    jp func_0d_7350
    .assert $ == $7157

; One hop along the angle; moving also in the landing frame.
func_0d_7157:
    call func_0d_7312
    call z, func_0d_736d
    call func_1fdb
    jp func_275f
    .assert $ == $7163

func_0d_7163:
    call step_state
    inc l
    ld [hl], 0
    call func_0d_737f
    ld a, b
    ld e, hittable_object + obj_param
    ld [de], a
    inc a
    ld e, hittable_object + obj_local_31
    ld [de], a              ; the companion's move
    ret
    .assert $ == $7175

; The attack pattern in param, its step in sub_state.
hopping_leader_attack:
    ld e, hittable_object + obj_param
    ld a, [de]
    ld e, hittable_object + obj_sub_state
    rst $00
    .assert $ == $717B
    .dw func_0d_71dd, hopping_leader_stand, func_0d_71f9, func_0d_7248
    .dw func_0d_727c
    .assert $ == $7185

; Along the wall when the character stands toward the middle, else
; straight toward it; both at the fast hop.
func_0d_7185:
    call step_state
    inc l
    ld [hl], 0
    ld l, hittable_object + obj_speed
    ld [hl], $2D
    call func_0d_7395
    ret nc
    ld e, hittable_object + obj_local_32
    ld a, [de]
    add a, low(hopping_leader_wall_angles)
    ld l, a
    ld h, high(hopping_leader_wall_angles)
    ld a, [hl]
    jp func_0d_73cd.store
    .assert $ == $719F

func_0d_719f:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $71A2
    .dw func_0d_71a6, func_0d_7157
    .assert $ == $71A6

; The landing frame only turns toward the middle.
func_0d_71a6:
    call func_0d_7312
    jr z, .landed
    call func_1fdb
    jp func_275f
.landed:
    call step_sub_state
    ld bc, $4050
    call func_1e62
    jp func_0d_73cd.store
    .assert $ <= $71BF

    .org $71BF
func_0d_71bf:
    call count_down
    ret nz
    call leader_companion_back
    ld e, hittable_object + obj_local_30
    ld a, [de]
    call func_2772
    jp func_0d_736d
    .assert $ <= $71DD
    .org $71DD

; Pattern 0: one hop in place.
func_0d_71dd:
    call func_0d_7312
    jp z, func_0d_736d
    jp func_275f
    .assert $ == $71E6

; Pattern 1: 60 frames standing still.
hopping_leader_stand:
    ld a, [de]
    rst $00
    .assert $ == $71E8
    .dw func_0d_71ec, func_0d_71f2
    .assert $ == $71EC
func_0d_71ec:
    call step_sub_state
    inc l
    ld [hl], $3C
    .assert $ == $71F2
func_0d_71f2:
    call count_down
    ret nz
    jp func_0d_736d
    .assert $ == $71F9

; Pattern 2: back off slowly, pause, lunge, wait.
func_0d_71f9:
    ld a, [de]
    rst $00
    .assert $ == $71FB
    .dw func_0d_7205, func_0d_7215, func_0d_721f, func_0d_7231
    .dw func_0d_7241
    .assert $ == $7205
func_0d_7205:
    call step_sub_state
    inc l
    ld [hl], $1E
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    call func_0d_73cd
    xor $10
    ld [de], a
    .assert $ == $7215
func_0d_7215:
    call count_down
    jp nz, func_1fdb
    ld [hl], 4
    dec l
    inc [hl]
    .assert $ == $721F
func_0d_721f:
    call count_down
    ret nz
    ld [hl], $1E
    dec l
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $50
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    .assert $ == $7231
func_0d_7231:
    call count_down
    jr z, .done
    ld a, [hl]
    cp $1A
    ret c
    jp func_1fdb            ; the lunge: its first four frames
.done:
    ld [hl], $1E
    dec l
    inc [hl]
    .assert $ == $7241
func_0d_7241:
    call count_down
    ret nz
    jp func_0d_736d
    .assert $ == $7248

; Pattern 3: three hops in place, a dash forward, a wait.
func_0d_7248:
    ld a, [de]
    rst $00
    .assert $ == $724A
    .dw func_0d_7252, func_0d_7258, func_0d_726b, func_0d_7275
    .assert $ == $7252
func_0d_7252:
    call step_sub_state
    inc l
    ld [hl], 3
    .assert $ == $7258
func_0d_7258:
    call func_0d_7312
    ret nz                  ; landings are counted, not frames
    call count_down
    ret nz
    ld [hl], $0A
    dec l
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $28
    call func_0d_73cd
    .assert $ == $726B
func_0d_726b:
    call count_down
    jp nz, func_1fdb
    ld [hl], $28
    dec l
    inc [hl]
    .assert $ == $7275
func_0d_7275:
    call count_down
    ret nz
    jp func_0d_736d
    .assert $ == $727C

; Pattern 4: untouchable, a hop at the player, then a high jump that
; comes down straight and facing down.
func_0d_727c:
    ld a, [de]
    rst $00
    .assert $ == $727E
    .dw func_0d_7284, func_0d_7297, func_0d_72b0
    .assert $ == $7284
func_0d_7284:
    call step_sub_state
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    call angle_toward
    ld a, 4
    jp func_2772
    .assert $ == $7297
func_0d_7297:
    call func_0d_7312
    jr z, .landed
    call func_1fdb
    jp func_275f
.landed:
    call step_sub_state
    ld bc, $FCC0
    call func_2358
    ld e, hittable_object + obj_speed
    ld a, $0F
    ld [de], a
    .assert $ == $72B0
func_0d_72b0:
    ld c, $28
    call func_1f04
    jr z, .landed
    ld a, [hl]              ; speed_z, high byte
    and a
    jr nz, .moving
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]             ; touchable again from the top of the jump
.moving:
    bit 7, a
    call nz, func_1fdb      ; forward while rising only
    jp func_275f
.landed:
    ld e, hittable_object + obj_local_30
    ld a, 2
    ld [de], a
    call func_2772
    jp func_0d_736d
    .assert $ <= $72D4

    .org $72D4
func_0d_72d4:
    call func_0d_72dc
    ld a, b
    ld e, hittable_object + obj_local_32
    ld [de], a
    ret
    .assert $ == $72DC

; B = the region of the position: 0xFF inside the middle box (y 0x20-0x55,
; x 0x30-0x6F); 2/3 the left/right edges and 4/5 below y 0x39 in the
; middle band; 0/1 the top band and 6/7 the bottom one, by the half.
func_0d_72dc:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld c, [hl]
    cp $20
    jr c, .band
    cp $56
    jr nc, .band
    ld b, a
    ld a, c
    cp $30
    jr c, .edge
    cp $70
    jr nc, .edge
    ld b, $FF
    ret
.edge:
    ld a, b
    ld b, 2
    cp $39
    jr c, .half
    ld b, 4
    jr .half
.band:
    ld b, 0
    cp $39
    jr c, .half
    ld b, 6
.half:
    ld a, c
    cp $50
    ret c
    inc b
    ret
    .assert $ <= $7312

    .org $7312
; Hop in place: NZ while in the air (and in the frame a hop starts), Z in
; the landing frame.
func_0d_7312:
    ld e, hittable_object + obj_z
    ld a, [de]
    and a
    ld c, $0E
    jp nz, func_1f04
    dec a
    ld [de], a
    ld bc, $FF80
    jp func_2358
    .assert $ == $7323

; Every 8 frames the facing nearest to the character's direction, except
; during patterns 1-4.
func_0d_7323:
    call func_0d_7340
    ret z
    ld a, [frame_tick]
    and 7
    ret nz
    call func_1e5a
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
    .assert $ == $7340

; Z while an attack pattern other than 0 runs.
func_0d_7340:
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 12
    ret nz
    ld e, hittable_object + obj_local_31
    ld a, [de]
    dec a
    cp 1
    sbc a, a
    ret
    .assert $ <= $7350

    .org $7350
; From afar at the player; near, 8 steps to one side of the character,
; the angle left as it comes (bit 7 set means no move).
func_0d_7350:
    ld c, $20
    call func_1f60
    jp nc, angle_toward
    call func_1e5a
    ld b, a
    call func_041a
    rrca
    ld a, b
    jr c, .minus
    add a, 8
    jr .store
.minus:
    sub 8
.store:
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $736D

func_0d_736d:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $56
    ld l, hittable_object + obj_speed
    ld [hl], $0F
    ld l, hittable_object + obj_local_31
    ld [hl], 0
    ret
    .assert $ == $737F

; B = the attack pattern: weights 48, 96, 80, 31 and 1 in 256.
func_0d_737f:
    call func_042f
    ld b, 0
    cp $30
    ret c
    inc b
    cp $90
    ret c
    inc b
    cp $E0
    ret c
    inc b
    cp $FF
    ret c
    inc b
    ret
    .assert $ == $7395

; Carry (along the wall) when the character stands toward the middle
; point; else the angle to that point and sub_state 1. Angles compared as
; plain numbers.
func_0d_7395:
    ld bc, $4050
    call func_1e62
    push af
    call func_1e5a
    pop bc
    sub b
    add a, 2
    cp 5
    ret c
    ld a, b
    ld e, hittable_object + obj_angle
    ld [de], a
    ld e, hittable_object + obj_sub_state
    ld a, 1
    ld [de], a
    ret
    .assert $ <= $73B1

    .org $73B1
; Carry when the character is close, in line and in front; the angles
; compared as plain numbers, so up (0) does not see 30 or 31.
func_0d_73b1:
    ld b, 9
    call func_1fac
    ret nc
    ld c, $1C
    call func_1f60
    ret nc
    call func_1e5a
    ld b, a
    ld e, hittable_object + obj_local_30
    ld a, [de]
    add a, a
    add a, a
    add a, a
    sub b
    add a, 4
    cp 9
    ret
    .assert $ == $73CD

; angle = the facing as an angle.
func_0d_73cd:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    add a, a
    add a, a
    add a, a
.store:
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $73D7

; The wall-run angle by region.
hopping_leader_wall_angles:
    .db $09, $17, $0F, $11, $01, $1F, $07, $19
    .assert $ == $73DF

func_0d_73df:
    ld a, obj_invincible_counter
    call leader_companion_link
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    ld [hl], a
    ret
    .assert $ == $73E9

; HL = field A of the companion, as func_2122 gives it. A stun can come
; while the first frame still waits for a free record to make the
; companion: the link is 0 then, which names the cartridge's registers, so
; the caller's writes into it are dropped and its caller goes on. The
; companion itself goes only after the leader. In free room at the end of
; the bank.
    .org $7E70
leader_companion_link:
    call func_2122          ; the page in A too
    and a
    ret nz
    add sp, 2               ; the caller's writes dropped
    ret

; The stun's writes into the companion: state 3, out of the collisions.
leader_stun_companion:
    ld a, obj_collision_flags
    call leader_companion_link
    res 7, [hl]
    ld a, obj_state
    call func_2122
    ld [hl], 3
    ret

; The end of the stun: the companion back in its state 1, hittable again.
leader_companion_back:
    ld a, obj_collision_flags
    call leader_companion_link
    set 7, [hl]
    inc l
    ld [hl], $40            ; collision_reaction_row
    ld l, hittable_object + obj_state
    ld [hl], 1
    inc l
    ld [hl], 0
    ret
    .assert $ <= $7EA0

; Id 0x79: a boss that walks the floor in the four straight directions,
; charges or attacks when a walk ends with the controlled character lined
; up in front of it, and is stunned when its attack catches a player-side
; object of id 3. Stunned it can be lifted; carried, it turns with its
; carrier until it breaks free. Brought to rest on tile 0x60 it falls in
; and loses one of four lives.
    .include "shared_names.inc"
    .bank $0E

    .org $6725
func_0e_6725:
    jr z, .run
    cp 3
    jp z, func_0e_450f
    ret c                   ; frozen
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6731
carried_boss_states:
    .dw func_0e_674d, func_0e_67fd, func_0e_6769, func_0e_67fd
    .dw func_0e_67fd, func_0e_67fd, func_0e_67fd, func_0e_67fd
    .dw func_0e_67fe, func_0e_680e, func_0e_684f, func_0e_687b
    .dw func_0e_6898, func_0e_68cf
    .assert $ == $674D

; The shadow marker first: without it nothing starts, and a start after
; such a wait holds nothing the shutters have let go.
func_0e_674d:
    ld bc, $0208
    call boss_shadow_marker_tried
    ret nz
    ld a, $79
    ld b, $81
    call boss_late_start
    ld a, 4
    call start_behaviour    ; the speed is set before the first walk
    ld l, hittable_object + obj_local_33
    ld [hl], a              ; lives
    call func_2772
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $6769

; Lifted: by sub_state.
func_0e_6769:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $676C
    .dw carried_boss_lifted, carried_boss_held, carried_boss_flight, carried_boss_dropped
    .assert $ == $6774

; Picked up: the stun starts over with a long first beat.
carried_boss_lifted:
    ld h, d
    ld l, e
    inc [hl]                ; sub_state 1
    inc l
    inc l
    ld [hl], 1              ; counter2
    ld a, $20
    ld [carried_object], a
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    ld l, hittable_object + obj_local_31
    ld [hl-], a
    ld [hl], $FF            ; beat number
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e1e            ; draw_flags 0x81
    .assert $ <= $6795

    .org $6795
carried_boss_held:
    ld h, d
    ld l, hittable_object + obj_counter2
    dec [hl]
    jp nz, func_0e_6a54
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld a, [hl]
    cp 17
    jr nz, carried_boss_next_beat
    .assert $ == $67A4
; The stun is over: out of the carrier's hands.
carried_boss_break_free:
    call func_2b8a
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 3
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    xor a
    jp func_0e_68eb.animation

; Thrown: it can hit things again, and may land in the hole.
carried_boss_flight:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    bit 7, [hl]
    jr nz, .test
    set 7, [hl]
    ld a, 2
    call func_0e_68eb.animation
.test:
    call func_0e_6a30
    jr z, carried_boss_fall
    ret

carried_boss_next_beat:
    call func_0e_695b.beat
    ld h, d
    jp func_0e_6a54
    .assert $ <= $67D0

    .org $67D0
carried_boss_dropped:
    ld c, $20
    call func_1f04
    ret nz
    call func_0e_6a30
    jp nz, func_0e_68eb
    .assert $ == $67DC
; Fallen in: one life less, a pause, then the climb out.
carried_boss_fall:
    ld h, d
    ld l, hittable_object + obj_local_33
    dec [hl]
    call z, clear_health_at
    ld l, hittable_object + obj_state
    ld [hl], 12
    inc l
    inc l
    ld [hl], 30             ; counter
    inc l
    ld [hl], 4              ; counter2
    inc l
    inc l
    ld a, [hl-]             ; angle
    add a, a
    jr nc, .shown
    ld a, [hl+]             ; let go: the way it faces
    add a, a
    xor $10
    ld [hl], a
.shown:
    jp func_1e27            ; draw_flags 0x82
    .assert $ <= $67FD

    .org $67FD
func_0e_67fd:
    ret
    .assert $ == $67FE

func_0e_67fe:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld a, 9
    ld [de], a
    ld a, $2E
    ld [music_playing], a
    call func_0c74
    .assert $ == $680E
; A way to walk: toward the character, else a random one.
func_0e_680e:
    call func_0e_68ff
    ret nz
    call func_042f
    and 7
    ld hl, carried_boss_walks
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    ld l, hittable_object + obj_angle
    ld a, [hl]
    rrca
    dec l
    ld [hl], a              ; direction
    and 4
    rrca
    ld hl, carried_boss_radii
    rst $10
    ld a, [hl+]
    ld e, hittable_object + obj_radius_y
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld e, hittable_object + obj_direction
    ld a, [de]
    jp func_2772
    .assert $ <= $6843

    .org $6843
; radius_y, radius_x walking up or down, then sideways.
carried_boss_radii:
    .db 12, 8, 8, 16
carried_boss_walks:
    .db 160, 160, 120, 160, 120, 120, 120, 120
    .assert $ == $684F

; Walking or charging; at the end of the walk an attack or a charge when
; the character stands in front.
func_0e_684f:
    call func_0e_6933
    call count_down
    jp z, func_0e_6a02
    call count_down2
    jr nz, .two_ticks       ; winding up a charge
    ld e, hittable_object + obj_angle
    ld a, [de]
    call func_0e_6909
    jp nz, func_0e_68eb
    call func_1fdb
    ld e, hittable_object + obj_speed
    ld a, [de]
    cp $0A
    jr z, .one_tick
.two_ticks:
    call func_275f
.one_tick:
    jp func_275f
    .assert $ <= $687B

    .org $687B
; The attack, by the animation's signal: 1 the catch window, 2 a shot,
; 0xFF the end.
func_0e_687b:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_0e_68eb
    sub 2
    jp z, func_0e_697e
    dec a
    jr nz, .tick
    ld [de], a
    ld b, $41
    call new_linked_secondary
    ld a, $BB
    call func_0c74
.tick:
    jp func_275f
    .assert $ == $6898

; In the hole: flashing, a pause, then out the other way.
func_0e_6898:
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    and a
    ret nz
    call count_down2
    ret nz
    dec l
    ld a, [hl]
    cp 30
    jr nz, .climb
    ld l, hittable_object + obj_speed
    ld [hl], $32
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    rrca
    dec l
    ld [hl], a              ; direction
    call func_2772
.climb:
    call func_0e_6933
    call count_down
    jr nz, .move
    ld [hl], 10             ; still over the hole: on a while longer
    call func_0e_6a40
    jp nz, func_0e_68eb
.move:
    call func_1fdb
    jr func_0e_684f.two_ticks
    .assert $ <= $68CF

    .org $68CF
; Stunned: it can be lifted, and keeps the character out.
func_0e_68cf:
    call func_2b75
    call func_22c9
    call count_down2
    ret nz
    jp func_0e_695b
    .assert $ <= $68E0

    .org $68E0
func_0e_68e0:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and 1
    add a, 2
    jr func_0e_68eb.animation
    .assert $ <= $68EB

    .org $68EB
func_0e_68eb:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    xor a
    ld [hl+], a
    ld [hl], a
.animation:                 ; animation direction + A
    ld l, hittable_object + obj_direction
    add a, [hl]
    jp func_2772
    .assert $ == $68FF

; Z when the way ahead is floor.
func_0e_68ff:
    call angle_toward_straight
    call func_0e_6909
    ret z
    call angle_random_straight
    .assert $ == $6909
; Z when the tile ahead along angle A is floor.
func_0e_6909:
    rrca
    rrca
    ld hl, carried_boss_floor_probes
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc l
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    call func_1435
    cp $A4
    ret z
    cp 2
    ret z
    cp 3
    ret z
    cp 4
    ret
    .assert $ <= $692B

    .org $692B
; dy, dx by angle / 8.
carried_boss_floor_probes:
    .db -13, 0, 4, 17, 13, 0, 4, -17
    .assert $ == $6933

; A footstep now and then; B keeps the frame mask.
func_0e_6933:
    ld e, hittable_object + obj_speed
    ld a, [de]
    ld b, $1F
    cp $0A
    jr z, .mask
    ld b, $0F
.mask:
    ld a, [frame_tick]
    and b
    ret nz
    ld a, $85
    jp func_0c74
    .assert $ == $6948

; Carry when the character is within B pixels of the boss's row or column
; and no more than 4 angle steps off its facing.
func_0e_6948:
    ld c, $0C               ; replaced by the test at once
    call func_1fac
    ret nc
    call func_1e52
    ld e, hittable_object + obj_angle
    ld c, a
    ld a, [de]
    sub c
    add a, 4
    cp 9
    ret
    .assert $ == $695B

; The next beat of the stun; the seventeenth ends it.
func_0e_695b:
    ld h, d
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld a, [hl]
    cp 17
    jp z, func_0e_68eb
.beat:                      ; A = beat number, H = D
    ld c, 8
    cp 7
    jr nc, .store
    ld hl, carried_boss_beats
    rst $10
    ld c, [hl]
    ld h, d
.store:
    ld l, hittable_object + obj_counter2
    ld [hl], c
    jp func_0e_68e0
    .assert $ == $6977
carried_boss_beats:
    .db 180, 20, 20, 16, 16, 10, 10
    .assert $ == $697E

; The catch window: the first two player-side objects of id 3 are tried.
func_0e_697e:
    ld c, 3
    call func_2274
    jr nz, .tick
    call func_0e_69b9
    jr c, carried_boss_caught
    call func_227b
    jr nz, .tick
    call func_0e_69b9
    jr c, carried_boss_caught
.tick:
    jp func_275f
    .assert $ <= $6999

    .org $6999
; HL inside the caught object's record.
carried_boss_caught:
    ld l, obj_reaction_flags
    set 5, [hl]             ; it lets go of itself and goes
    ld h, d
    ld l, hittable_object + obj_local_30
    ld [hl], 0
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 13
    ld l, hittable_object + obj_counter2
    ld [hl], 120
    ld a, 2
    call func_0e_68eb.animation
    ld a, $94
    jp func_0c74
    .assert $ <= $69B9

    .org $69B9
; Carry when the player-side record on page H can be caught: ready to be
; caught, not already, and near the point just in front. H and C kept.
func_0e_69b9:
    ld l, obj_reaction_flags
    ld a, [hl]
    and $F0
    cp $40
    jr nz, .no
    ld l, obj_sub_state
    ld a, [hl]
    cp 2
    jr c, .no
    push bc
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    rrca
    ld bc, carried_boss_catch_points
    call func_006d
    ld e, hittable_object + obj_y
    ld a, [bc]
    inc bc
    ld l, a
    ld a, [de]
    add a, l
    ld l, obj_y
    sub [hl]
    add a, 12
    cp 25
    jr nc, .out
    ld e, hittable_object + obj_x
    ld a, [bc]
    ld l, a
    ld a, [de]
    add a, l
    ld l, obj_x
    sub [hl]
    add a, 8
    cp 17
    pop bc
    ret
.out:
    pop bc
.no:
    xor a
    ret
    .assert $ <= $69FA

    .org $69FA
; dy, dx of the catch point by angle / 8.
carried_boss_catch_points:
    .db -6, 0, 0, 12, 12, 0, 0, -12
    .assert $ == $6A02

; One step of the attack pattern: an attack, or a charge along the line.
func_0e_6a02:
    call func_0e_6948
    jp nc, func_0e_68eb
    ld h, d
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    inc a
    and $0F
    ld [hl], a
    ld hl, carried_boss_pattern
    call func_0205
    ld h, d
    jp z, carried_boss_charge
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld a, 1
    call func_0e_68eb.animation
    ld a, $7F
    jp func_0c74
    .assert $ <= $6A2E

    .org $6A2E
; Set: attack; clear: charge.
carried_boss_pattern:
    .db $D6, $68
    .assert $ == $6A30

; Z when it falls into the hole, with the flashing and the sound.
func_0e_6a30:
    call func_0e_6a40
    ret nz
    ld h, d
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $30
    ld a, $63
    call func_0c74
    xor a
    ret
    .assert $ == $6A40

; Z when it rests on the ground over tile 0x60.
func_0e_6a40:
    ld h, d
    ld l, hittable_object + obj_z
    bit 7, [hl]
    ret nz
    ld l, hittable_object + obj_y
    ld a, [hl+]
    add a, 5
    ld b, a
    inc l
    ld c, [hl]
    call func_1435
    cp $60
    ret
    .assert $ == $6A54

; Held (H = D): it turns with the carrier, stays still in its stunned
; frame, and holds the carrier's facing three frames in four.
func_0e_6a54:
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    ld b, a
    ld l, hittable_object + obj_local_31
    sub [hl]
    ld [hl], b
    ld l, hittable_object + obj_direction
    add a, [hl]
    and $0C
    ld [hl], a
    call func_0e_68e0
    ld a, [frame_tick]
    and 3
    ret z
    ld hl, player_direction_lock
    set 5, [hl]
    ret
    .assert $ <= $6A73

; Tail in free room: the charge's wind-up.
    .org $7F30
carried_boss_charge:
    ld l, hittable_object + obj_speed
    ld [hl], $32
    ld l, hittable_object + obj_counter
    ld [hl], $80
    inc l
    ld [hl], 45             ; counter2
    ret
    .assert $ <= $7F3C

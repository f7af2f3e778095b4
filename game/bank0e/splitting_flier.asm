; Id 0x75: a flier that waits for the controlled character in the middle of
; the room, then attacks from the screen edges again and again (a swoop, two
; circling runs, a stop-and-shoot pass), the attack drawn from a window of
; its table that moves with its health. When its health first runs out it
; hides and splits into two parts (sub_id 1) that circle the character and
; dive at where it stood; when both are beaten the body comes back where the
; last one fell and either runs the defeat sequence or flies off the room.
    .include "shared_names.inc"
    .bank $0E

    .org $55D3
func_0e_55d3:
    jr z, .run
    ld h, d
    ld l, hittable_object + obj_sub_id
    cp 4
    jr nc, .hit             ; neither kind is pushed by a hit
    cp 3
    ret nz                  ; frozen
    ld a, [hl]
    and a
    jr nz, .part_defeated
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0F
    jp z, func_0e_450f
    ld [hl], $0F
    inc l
    ld [hl], 0
    inc l
    ld [hl], 20
    ld l, hittable_object + obj_direction
    ld [hl], 0
    ld l, hittable_object + obj_health
    ld [hl], 1              ; alive until the parts are beaten
    xor a
    call func_2772
    jr .run
.hit:
    ld a, [hl]
    ld l, hittable_object + obj_health
    and a
    ld a, [hl]
    jr nz, .part_hit
    ld l, hittable_object + obj_local_33
    cp [hl]
    jr z, .run
    ld [hl], a
    and a
    ret z                   ; the runner reports the defeat later
    ld l, hittable_object + obj_state
    ld [hl], $0E
    inc l
    ld [hl], 0
    ret
.part_hit:
    and a
    ret z
    jr .run
.part_defeated:
    call func_24ad
    ld a, obj_local_34
    call splitter_body_count
    call z, func_21fd       ; the last part hands the body its place
    jp func_2e28
.active:
    ld a, b
    and a
    jr z, func_0e_565d
    jp splitter_part_states
    .assert $ <= $5634
    .org $5634
.run:
    call sub_id_and_state
    jr nc, .active
    rst $00
    .assert $ == $563A
    .dw func_0e_564a, func_0e_565c, func_0e_565c, func_0e_565c
    .dw func_0e_565c, func_0e_565c, func_0e_565c, func_0e_565c
    .assert $ == $564A

func_0e_564a:
    ld a, 30
    call start_behaviour
    ld a, b
    and a
    ret nz                  ; a part
    ld l, hittable_object + obj_z
    ld [hl], $FC
    dec a                   ; no graphics request, B = 0: no palette
    jp func_0e_4565
    .assert $ <= $565C
    .org $565C
func_0e_565c:
    ret
    .assert $ == $565D

; The firing pose holds for 24 frames, then the body's state.
func_0e_565d:
    ld h, d
    ld l, hittable_object + obj_direction
    ld a, [hl]
    and a
    jr z, .states
    ld l, hittable_object + obj_local_32
    inc [hl]
    ld a, [hl]
    sub 24
    jr nz, .states
    ld [hl], a
    ld l, hittable_object + obj_direction
    ld [hl], a
    call func_2772
.states:
    ld e, hittable_object + obj_state
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5679
    .dw func_0e_5689, func_0e_570b, func_0e_573f, func_0e_5783
    .dw func_0e_57f7, func_0e_583b, func_0e_58be, func_0e_5901
    .assert $ == $5689

; The entrance.
func_0e_5689:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $568C
    .dw func_0e_5694, func_0e_56c2, func_0e_56d4, func_0e_56e8
    .assert $ == $5694

; Until the controlled character stands in the middle of the room.
func_0e_5694:
    ldh a, [player_y_copy]
    sub $38
    cp $41
    ret nc
    ldh a, [player_x_copy]
    sub $50
    cp $51
    ret nc
    ld a, [player_defeated]
    and a
    ret nz
    ld bc, $0502
    call func_24b1
    ret nz
    ld e, hittable_object + obj_related_object2
    ld a, scripted_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld e, hittable_object + obj_sub_state
    ld a, 1
    ld [de], a
    ld [freeze_flags], a
    ld [interaction_disable], a
    ret
    .assert $ == $56C2

; Shown once the appearance effect has played out.
func_0e_56c2:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], 8
    jp func_1dfa
    .assert $ == $56D4

func_0e_56d4:
    call func_275f
    call count_down
    ret nz
    dec l
    inc [hl]
    ld c, $12
    jp splitter_variant_text
splitter_show_part:
    call func_2772
    jp func_1dfa
    .assert $ <= $56E8
    .org $56E8

; Gone in a puff as the boss music starts.
func_0e_56e8:
    call func_24ad
    ret nz
    xor a
    ld [freeze_flags], a
    ld [interaction_disable], a
    ld h, d
    ld l, hittable_object + obj_health
    ld a, [hl]
    ld l, hittable_object + obj_local_33
    ld [hl], a
    call func_0e_5aff
    ld a, $2D
    ld [music_playing], a
    jp func_0c74

; In the spare bytes after func_0e_56e8: the end of splitter_body.
splitter_body_id:
    ld a, [hl]
    pop hl
    cp $75
    ret
    .assert $ <= $570B
    .org $570B

; Hidden; then the next attack, from the window of the table that the
; health picks.
func_0e_570b:
    call count_down
    ret nz
    ld l, hittable_object + obj_health
    ld a, [hl]
    ld c, 0
    cp 16
    jr nc, .pick
    ld c, 4
    cp 10
    jr nc, .pick
    ld c, 8
.pick:
    call func_041a
    and 7
    add a, c
    ld hl, object_75_attack_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_state
    ld [de], a
    ret
    .assert $ == $572F
object_75_attack_table:
    .db $0A, $0A, $0B, $0D, $0A, $0A, $0A, $0A
    .db $0B, $0B, $0C, $0D, $0A, $0B, $0C, $0D
    .assert $ == $573F

; The swoop: in from an edge, then at the character, firing.
func_0e_573f:
    inc e
    ld a, [de]
    rst $00
    .dw .enter, .in, .swoop
.enter:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], 20
    ld l, hittable_object + obj_speed
    ld [hl], 40
    jp func_0e_5abe
.in:
    call count_down
    jp nz, func_0e_5b72
    dec l
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], 80
    call func_1e52
    ld b, a
    call func_041a
    and 3
    add a, b
    sub 2
    and 31
    ld e, hittable_object + obj_angle
    ld [de], a
.swoop:
    call func_0e_5b11
    jp nc, func_0e_5aff
    call count_down
    ld a, [hl]
    and $1F
    call z, func_0e_5b8d
    jp func_0e_5b72
    .assert $ <= $5783
    .org $5783

; Circling, until the count runs out or the character comes near: the
; charge, and away again once near it or struck.
func_0e_5783:
    inc e
    ld a, [de]
    rst $00
    .dw splitter_circle_enter, splitter_circle, .charging, .away
.charging:
    call func_0e_5b78
    jr c, .turn
    ld a, [item_reaction_flags]
    and a
    jp z, func_0e_58b5
.turn:
    ld l, hittable_object + obj_sub_state
    inc [hl]
    call angle_away
    jp func_275f
.away:
    call func_0e_5b11
    jp nc, func_0e_5aff
    call count_down
    ld a, [hl]
    and $1F
    ld b, 1
    call z, func_0e_5b94
    jp func_0e_5b72
splitter_circle_enter:
    call func_0e_5abe
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], 120
    call func_041a
    ld l, hittable_object + obj_local_30
    ld [hl], $08
    bit 3, a
    jr nz, .sense
    ld [hl], $F8
.sense:
    ret
splitter_circle:
    ld a, [frame_tick]
    and 3
    jr nz, .near
    call count_down
    jr z, .charge
    ld a, [hl]
    and $1F
    ld b, 1
    call z, func_0e_5b94
.near:
    call func_0e_5b78
    jp nc, func_0e_5b1d
.charge:
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], 80
    call angle_toward
    jp func_275f
    .assert $ <= $57F7
    .org $57F7

; Stop and shoot: in, a pause with one shot, back the way it came.
func_0e_57f7:
    inc e
    ld a, [de]
    rst $00
    .dw .enter, .in, .hover, func_0e_58b5
.enter:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], 28
    ld l, hittable_object + obj_speed
    ld [hl], 40
    jp func_0e_5abe
.in:
    call count_down
    jp nz, func_0e_5b72
    dec l
    inc [hl]
    inc l
    ld [hl], 12
    ld b, 3
    call func_0e_5b94
    jp func_275f
.hover:
    call count_down
    jr nz, .anim
    dec l
    inc [hl]
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], 80
.anim:
    jp func_275f

; In the spare bytes after func_0e_57f7. A beaten part counts down the
; body's parts (field A) while the body is there: Z when it was the last.
splitter_body_count:
    call splitter_body
    ret nz
    dec [hl]
    ret
    .assert $ <= $583B
    .org $583B

; The charge run: circling as before, then a charge through, a dash away,
; one dropped attack object and off.
func_0e_583b:
    inc e
    ld a, [de]
    rst $00
    .dw splitter_circle_enter, splitter_circle, .charging, .dash
    .dw .drop, func_0e_58b5
.charging:
    ld a, [item_reaction_flags]
    and a
    jp z, func_0e_58b5
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], 12
    ld l, hittable_object + obj_speed
    ld [hl], 120
    call angle_away
    jp func_275f
.dash:
    call count_down
    jp nz, func_0e_5b72
    ld [hl], 12
    dec l
    inc [hl]
    ld b, $3A
    call new_linked_secondary
    ld a, $87               ; also when nothing was free
    call func_0c74
    jp func_275f
.drop:
    call count_down
    jr nz, .anim
    dec l
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], 70
    call angle_away
.anim:
    jp func_275f

; Text C of group 0x2F, the next entry in the other save variant.
splitter_variant_text:
    ld b, $2F
    call func_196b
    jr z, .open
    inc c
.open:
    jp func_184b
; The parts' shared timer before the next dive.
splitter_orbit_timer:
    ld a, obj_counter2
    ld c, 180
    call splitter_body_store
    jp func_275f
; The step along the ring.
splitter_along:
    and 31
    ld e, hittable_object + obj_angle
    ld [de], a
    ld e, hittable_object + obj_speed
    ld a, 35
    ld [de], a
    jp func_0e_5b72
splitter_take_target:
    ldh a, [player_y_copy]
    ld l, hittable_object + obj_local_35
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    ret
    .assert $ <= $58B5
    .org $58B5

; Off the room area the attack ends; until then it flies on.
func_0e_58b5:
    call func_0e_5b11
    jp nc, func_0e_5aff
    jp func_0e_5b72
    .assert $ == $58BE

; A hit: a pause, the stage's text once, and away at speed.
func_0e_58be:
    inc e
    ld a, [de]
    rst $00
    .dw .struck, .pause, func_0e_58b5
.struck:
    call angle_away
    xor a
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], 20
    inc l
    inc l
    ld [hl], a              ; direction
    ld l, hittable_object + obj_local_32
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], 120
    jp func_2772
.pause:
    call count_down
    jp nz, func_275f
    dec l
    inc [hl]
    ld l, hittable_object + obj_health
    ld a, [hl]
    cp 16
    ret nc
    ld c, $14
    cp 10
    jr nc, .stage
    inc c
.stage:
    ld l, hittable_object + obj_local_37
    ld a, c
    sub $13
    cp [hl]
    ret z
    ld [hl], a
    ld b, $2F
    jp func_184b
    .assert $ == $5901

; Out of health: the split, the wait for the parts, the ending.
func_0e_5901:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $5904
    .dw func_0e_5910, func_0e_591c, func_0e_5953, func_0e_5966
    .dw func_0e_5973, func_0e_598f
    .assert $ == $5910

func_0e_5910:
    call count_down
    ret nz
    dec l
    inc [hl]
    ld bc, $2F16
    jp func_184b
    .assert $ == $591C

; Hidden, a puff and two parts, once two records are free.
func_0e_591c:
    ld b, 2
    call func_20b5
    jp nz, func_275f
    call func_1e39
    call func_24ad
    ld h, d
    ld l, hittable_object + obj_local_34
    ld [hl], 2
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld b, $75
    call new_hittable
    call func_0e_593e
    call new_hittable
    inc a
    .assert $ == $593E
; A new part (HL at its sub_id): param A, its side, the body's link and
; place.
func_0e_593e:
    inc l
    ld [hl], a
    ld c, $F8
    and a
    jr z, .side
    ld c, $08
.side:
    ld l, hittable_object + obj_local_30
    ld [hl], c
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    jp func_21fd
    .assert $ == $5953

; The parts' timer runs while they live.
func_0e_5953:
    ld h, d
    ld l, hittable_object + obj_local_34
    ld a, [hl]
    and a
    jp nz, count_down2
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], 60
    ld a, $F0
    jp func_0c74
    .assert $ == $5966

func_0e_5966:
    call count_down
    jp nz, flicker
    ld [hl], 16
    dec l
    inc [hl]
    jp func_1dfa
    .assert $ == $5973

func_0e_5973:
    call count_down
    jp nz, func_275f
    dec l
    inc [hl]
    ld l, hittable_object + obj_angle
    ld [hl], 6
    ld l, hittable_object + obj_speed
    ld [hl], 120
    call func_196b
    ld bc, $2F17
    jr z, .text
    inc c
.text:
    jp func_184b
    .assert $ == $598F

; The ending: the defeat sequence in one save variant; in the other a
; climb away off the room, which then counts the boss as beaten.
func_0e_598f:
    call func_196b
    jr z, .fly
    ld e, hittable_object + obj_health
    xor a
    ld [de], a
    ret
.fly:
    ld h, d
    ld l, hittable_object + obj_local_38
    ld a, [hl]
    and a
    jr nz, .flying
    inc [hl]
    ld b, $01
    call new_linked_secondary
.flying:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_z_fraction
    ld a, [hl]
    sub $80
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl], a
    call func_0e_5b11
    jp c, func_1fdb
    call func_30e3
    call func_249f
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    jp func_2e28
splitter_part_states:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $59D0
    .dw func_0e_59dc, func_0e_59f7, func_0e_5a2a, func_0e_5a5a
    .dw func_0e_5a6d, func_0e_5a9f
    .assert $ == $59DC

func_0e_59dc:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    and $1F
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld l, hittable_object + obj_state
    inc [hl]
    inc l
    inc l
    ld [hl], 16
    ld l, hittable_object + obj_health
    ld [hl], 1
    ld a, 2
    jp splitter_show_part
    .assert $ <= $59F7
    .org $59F7

; Out sideways, rising to 16 pixels.
func_0e_59f7:
    call count_down
    jr z, func_0e_5a10
    call splitter_rise
    jp func_0e_5b72
; Up 0.75 pixels a frame while 16 or fewer pixels up (H = D).
splitter_rise:
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp $F0
    ret c
    dec l
    ld a, [hl]
    sub $C0
    ld [hl+], a
    ret nc
    dec [hl]
    ret
    .assert $ == $5A10

func_0e_5a10:
    ld a, 20
    call start_behaviour
    ld [hl], $0A
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_042f
    ld e, hittable_object + obj_counter
    ld [de], a
    jp splitter_orbit_timer

; In the spare bytes after func_0e_5a10. The body's field A = C while the
; body is there.
splitter_body_store:
    call splitter_body
    ret nz
    ld [hl], c
    ret
    .assert $ <= $5A2A
    .org $5A2A

; Around the character at a quarter turn, kept off it, until the timer
; calls a dive.
func_0e_5a2a:
    call func_0e_5bd2
    ld a, obj_counter2
    call func_211e
    ld a, [hl]
    and a
    jr nz, .orbit
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    inc l
    inc l
    ld [hl], 8
    ret
.orbit:
    call func_0e_5bb2
    call func_1e52
    ld e, hittable_object + obj_local_30
    ld b, a
    ld a, [de]
    add a, b
    and 31
    ld e, hittable_object + obj_angle
    ld [de], a
    ld a, 2
    call probe_small
    call z, func_1fdb
    jp func_275f
    .assert $ == $5A5A

; Still; then the dive at where the character stands now.
func_0e_5a5a:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], 80
    jp splitter_take_target
    .assert $ <= $5A6D
    .org $5A6D

; Down to the target, through walls, until over it and low.
func_0e_5a6d:
    ld h, d
    ld l, hittable_object + obj_local_35
    call point_and_own_position
    sub c
    add a, 8
    cp 17
    jr nc, .dive_z
    ldh a, [hram_temp + 5]
    sub b
    add a, 8
    cp 17
    jr nc, .dive_z
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp $FA
    jr c, .dive
    jp splitter_part_arrived
.dive_z:
    ld l, hittable_object + obj_z
    ld a, [hl]
.dive:
    cp $FE
    jr nc, .go
    inc [hl]
.go:
    call move_toward_point
    jp func_275f
    .assert $ <= $5A9F
    .org $5A9F

; Back up on the dive's angle, stopped by solid cells only.
func_0e_5a9f:
    call count_down
    jp z, func_0e_5a10
    call splitter_rise
    ld a, 2
    call probe_small
    call z, func_1fdb
    jp func_275f
splitter_part_arrived:
    ld l, hittable_object + obj_state
    inc [hl]
    inc l
    inc l
    ld [hl], 20
    jp func_275f
    .assert $ <= $5ABE
    .org $5ABE

; In at one of the eight edge points, visible and hittable.
func_0e_5abe:
    call func_042f
    and 7
    ld c, a
    add a, a
    add a, c
    ld hl, object_75_entry_points
    rst $10
    ldh a, [camera_y]
    add a, [hl]
    inc hl
    ld e, hittable_object + obj_y
    ld [de], a
    ldh a, [camera_x]
    add a, [hl]
    inc hl
    ld e, hittable_object + obj_x
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_angle
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_sub_state
    inc [hl]
    jp func_1dfa
    .assert $ == $5AE7
object_75_entry_points:
    .db $F8, $10, $10,  $F8, $90, $10
    .db $10, $F8, $08,  $10, $A8, $18
    .db $70, $F8, $08,  $70, $A8, $18
    .db $88, $10, $00,  $88, $90, $00
    .assert $ == $5AFF

; Hidden and out of reach for 90 frames before the next attack.
func_0e_5aff:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    inc l
    ld [hl], 0
    inc l
    ld [hl], 90
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
    .assert $ == $5B11

; Carry while inside the room area.
func_0e_5b11:
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $B8
    ret nc
    ld e, hittable_object + obj_x
    ld a, [de]
    cp $F0
    ret
    .assert $ == $5B1D

; Round a diamond ring about a point 0x44 below and 0x50 right of the
; camera: crept back onto the ring, then a step along it.
func_0e_5b1d:
    ldh a, [camera_y]
    add a, $44
    ld b, a
    ldh a, [camera_x]
    add a, $50
    ld c, a
    push bc
    call func_1e62
    pop bc
    ld h, a
    ldh a, [hram_temp + 5]
    sub b
    jr nc, .dy
    cpl
    inc a
.dy:
    ld l, a
    ldh a, [hram_temp + 4]
    sub c
    jr nc, .dx
    cpl
    inc a
.dx:
    cp 62
    jr nc, .toward
    ld c, a
    ld a, l
    cp 62
    jr nc, .toward
    add a, c
    cp 74
    jr nc, .toward
    cp 66
    jr nc, .along
    ld a, h
    xor $10
    jr .correct
.toward:
    ld a, h
.correct:
    ld e, hittable_object + obj_angle
    ld [de], a
    ld e, hittable_object + obj_speed
    ld a, 10
    ld [de], a
    push hl
    call func_1fdb
    pop hl
.along:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    add a, h
    jp splitter_along

; In the spare bytes after func_0e_5b1d. HL on the body's field A; Z while
; that page still holds the body. A hit on the hidden body while its parts
; are out can start its defeat sequence, which deletes it with the parts
; still flying: its page is then free, or another object's.
splitter_body:
    call func_211e
    push hl
    ld l, hittable_object + obj_id
    jp splitter_body_id
    .assert $ <= $5B72
    .org $5B72

func_0e_5b72:
    call func_1fdb
    jp func_275f
    .assert $ == $5B78

; Carry while within 30 pixels of the character on both axes; H = D.
func_0e_5b78:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, 30
    cp 61
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, 30
    cp 61
    ret
    .assert $ == $5B8D

func_0e_5b8d:
    call func_042f
    and 1
    inc a
    ld b, a
    .assert $ == $5B94
; An attack object of sub_id B, and the firing pose.
func_0e_5b94:
    call func_3ea7
    ret nz
    ld [hl], $3A
    inc l
    ld [hl], b
    ld l, $C0 + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    call func_21fd
    ld a, $87
    call func_0c74
    ld e, hittable_object + obj_direction
    ld a, 1
    ld [de], a
    jp func_2772
    .assert $ == $5BB2

; Within 12 pixels of the character on both axes: 2 pixels straight away.
func_0e_5bb2:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, 12
    cp 25
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, 12
    cp 25
    ret nc
    call func_1e52
    xor $10
    ld c, a
    ld b, 80
    jp probe_move_angle
    .assert $ == $5BD2

; The hover height, stepping every 4 frames through a 32-frame cycle.
func_0e_5bd2:
    call count_down
    ld a, [hl]
    and $1C
    rrca
    rrca
    ld hl, object_75_hover_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
    .assert $ == $5BE3
object_75_hover_heights:
    .db $F0, $F1, $F0, $EF, $EE, $ED, $EE, $EF
    .assert $ == $5BEB

; Id 0x7D: a boss of six records. The placed record (sub_id 0) starts the
; fight, makes the central body (1), the core (2) and four satellites (3-6)
; and goes. The body roams and rests while the satellites ride around its
; upper half, open toward the controlled character and fire. Each satellite
; destroyed speeds the body up; with the last one gone it returns home and
; flies a figure of eight, and then hits of collision type 0x16 stun it in
; levels until, at the third, it lies open for 180 frames with the core
; shown below it. The core's defeat ends the body.
    .include "shared_names.inc"
    .bank $0E

    .org $77A9
func_0e_77a9:
    jr z, .states
    cp 3
    ret c                   ; frozen
    jr nz, .hit
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 1
    jp z, func_0e_450f
    cp 2
    call z, clear_health_related    ; the core takes the body with it
    jp func_27ca
.hit:
    cp 4
    call z, func_0e_7a44    ; knock-back frames only run the states
    .assert $ == $77C5
.states:
    call sub_id_and_state
    jr nc, .parts
    rst $00
    .assert $ == $77CB
    .dw func_0e_77ea, func_0e_782e, func_0e_7876, func_0e_7876
    .dw func_0e_7876, func_0e_7876, func_0e_7876, func_0e_7876
.parts:
    ld a, b
    dec a
    rst $00
    .assert $ == $77DE
    .dw func_0e_7877, func_0e_7972, turret_wanderer_satellite
    .dw turret_wanderer_satellite, turret_wanderer_satellite, turret_wanderer_satellite
    .assert $ == $77EA

; The first frame. The placed record starts the fight and spawns at once;
; a start made again while it waits for records holds nothing the
; shutters have let go.
func_0e_77ea:
    ld a, b
    and a
    jr nz, .part
    ld a, $7D
    ld b, $85
    call boss_late_start
    jr func_0e_782e
.part:
    ld hl, id7d_first_animation_table - 1
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_local_30
    ld [hl], a
    call func_2772
    call start_behaviour    ; speed = the bank number func_2772 hands back
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp z, func_1e30         ; the body, draw_flags 0x83
    dec a
    jp z, func_1e39         ; the core starts hidden
    call func_0e_7a14
    ld h, d
    ld l, hittable_object + obj_local_31
    ld [hl], 3
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    sub 4
    cp 2
    jp c, func_1e27         ; the side ones, 0x82
    jp func_1e30
    .assert $ <= $7828
    .org $7828

; By sub_id 1-6: the first animation, also kept in local_30.
id7d_first_animation_table:
    .db $00, $05, $09, $0D, $0B, $07
    .assert $ == $782E

; All six records at once, or none: nothing is counted as an enemy, and the
; allocations are not tested once six records are known to be free. The
; satellites stand at offsets read with the sub_id taken twice, so the
; last one reads the two bytes past the offset table.
func_0e_782e:
    ld b, 6
    call func_20b5
    jp nz, turret_spawn_failed
    ld b, $7D
    call new_hittable       ; the body, with our enabled byte
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, e
    ld [hl], a
    call func_21fd
    ld c, h
    call new_hittable       ; the core
    inc [hl]
    call func_21fd
    call func_0e_7a3d
    ld a, h
    ldh [hram_temp], a
    ld a, 4
    ldh [hram_temp + 5], a
.satellite:
    ld b, $7D
    call new_hittable
    call func_0e_7a1f
    ld b, h                 ; its page to hram_temp + 5 - k
    ld hl, hram_temp + 5
    ld a, l
    sub [hl]
    dec [hl]
    ld l, a
    ld [hl], b
    jr nz, .satellite
    ld b, c                 ; the five pages into the body's local_31-35
    ld c, hittable_object + obj_local_35
.pages:
    ld a, [hl-]
    ld [bc], a
    dec c
    ld a, l
    cp low(hram_temp) - 1
    jr nz, .pages
    jp func_2e28
    .assert $ <= $7876
    .org $7876

func_0e_7876:
    ret
    .assert $ == $7877

; The body from state 8 on, unless it pauses after touching the character.
func_0e_7877:
    call func_0e_7ac8
    ld e, hittable_object + obj_state
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $7880
    .dw turret_wanderer_held, turret_wanderer_roaming, turret_wanderer_resting
    .dw turret_wanderer_returning, turret_wanderer_circling, func_0e_7934, func_0e_7949
    .assert $ == $788E

; Held with its first frame showing while the fight start holds the
; behaviours; then four satellites to lose, the home point, and music.
turret_wanderer_held:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $61
    ld l, hittable_object + obj_local_36
    ld [hl], 4
    inc l
    ld [hl], $58            ; local_37, local_38: home
    inc l
    ld [hl], $78
    inc l
    ld [hl], $FF            ; local_39: the first turn is anticlockwise
    call func_0e_78ce
    ld a, $2E
    ld [music_playing], a
    jp func_0c74
    .assert $ == $78B4

turret_wanderer_roaming:
    call count_down
    jr nz, .move
    ld [hl], $78
    ld l, e
    inc [hl]                ; resting
    xor a
    call func_2772
.move:
    call bounce_set1
    call func_1fdb
.tick:
    jp func_275f
    .assert $ == $78CA

; Still: no movement and no animation until the count runs out.
turret_wanderer_resting:
    call count_down
    ret nz
    .assert $ == $78CE

; A roaming step, aimed two steps anticlockwise of the point (0x50, 0x78)
; unless the angle routine took the first entry of its table. The second
; random number is drawn for nothing. E = state on entry.
func_0e_78ce:
    ld h, d
    ld l, e
    ld [hl], 9
    call func_042f
    and 7
    ld hl, id7d_roam_duration_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ld bc, $5078
    call func_1e62
    push af
    call func_042f
    pop af
    jr z, .aimed
    sub 2
    and $1F
.aimed:
    ld e, hittable_object + obj_angle
    ld [de], a
    jp func_275f
    .assert $ == $78F6

; Frames of a roaming step by random index; 0 is 256 frames.
id7d_roam_duration_table:
    .db $A0, $B0, $C0, $D0, $D0, $E0, $F0, $00
    .assert $ == $78FE

; Home, then the figure of eight from angle 0.
turret_wanderer_returning:
    call func_0e_7ab4
    jr c, .home
    call func_1e6f
    ld e, hittable_object + obj_angle
    ld [de], a
    jr turret_wanderer_roaming.move
.home:                      ; H = D from the test
    ld l, e
    inc [hl]                ; circling
    ld l, hittable_object + obj_counter
    ld [hl], 4
    ld l, hittable_object + obj_angle
    ld [hl], 0
    ld l, hittable_object + obj_speed
    ld [hl], $55
    jr turret_wanderer_roaming.tick
    .assert $ == $791B

; One turn every 4 frames; the sense flips each time the angle comes to 0.
turret_wanderer_circling:
    call count_down
    jr nz, turret_wanderer_roaming.move
    ld [hl], 4
    ld l, hittable_object + obj_local_39
    ld a, [hl]
    ld l, hittable_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
    jr nz, turret_wanderer_roaming.move
    ld l, hittable_object + obj_local_39
    xor a
    sub [hl]
    ld [hl], a
    jr turret_wanderer_roaming.move
    .assert $ == $7934

; Stunned: the level falls every 60 frames, and at 0 the body goes home.
func_0e_7934:
    call count_down
    jr nz, func_0e_7949.drift
    ld [hl], $3C
    ld l, hittable_object + obj_local_30
    dec [hl]
    ld a, [hl]
    jr nz, .level
    ld l, e
    ld [hl], 11
.level:
    jp func_2772
    .assert $ <= $7949
    .org $7949

; Open for 180 frames, the last 120 with the next animation; then it
; closes, and counter 1 lowers the level on the very next frame.
func_0e_7949:
    call count_down
    jr z, .close
    ld a, [hl]
    cp $78
    jr nz, .drift
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld a, [hl]
    jp func_2772
.close:
    inc [hl]
    ld l, e
    dec [hl]                ; stunned
    ld l, hittable_object + obj_collision_flags
    ld [hl], $FD
    ld l, hittable_object + obj_local_30
    dec [hl]
    ld a, [hl]
    call func_2772
    jp func_1e27
.drift:
    call func_275f
    jp push_tile_step
    .assert $ <= $7972
    .org $7972

; The core rides below the body and shows only while the body is open.
func_0e_7972:
    call func_0e_7ad6
    ld e, hittable_object + obj_state
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $797B
    .dw turret_wanderer_core_setup, turret_wanderer_core_hidden, turret_wanderer_core_shown
    .assert $ == $7981

turret_wanderer_core_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    inc l
    ld [hl], $63            ; collision_reaction_row
    ret
    .assert $ == $798C

turret_wanderer_core_hidden:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0E
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_z
    ld [hl], $F9            ; 7 pixels up, kept from now on
    ld l, hittable_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    call func_1e1e
    ld a, 5
    jp func_2772
    .assert $ == $79AE

; Shown: hidden again once the body closes; shaken sideways in the last
; 120 frames of the body's open phase.
turret_wanderer_core_shown:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0D
    jr z, .hide
    ld l, hittable_object + obj_counter
    ld a, [hl]
    cp $78
    ret nc
    add a, 3
    and $0C
    rrca
    rrca
    ld hl, id7d_core_shake_table
    rst $10
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
.hide:
    ld h, d
    ld l, hittable_object + obj_state
    dec [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
    .assert $ == $79D9

id7d_core_shake_table:
    .db $00, $02, $00, $FE
    .assert $ == $79DD

; A satellite waits, then opens unless the character is just clockwise of
; its facing; every frame ends with it placed on the body.
turret_wanderer_satellite:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $79E1
    .dw turret_wanderer_waiting, turret_wanderer_open
    .assert $ == $79E5

turret_wanderer_waiting:
    call count_down
    jr nz, .place
    call func_0e_7b1c
    jr c, .place
.wait:
    call func_042f
    and $50
    add a, $5A
    ld e, hittable_object + obj_counter
    ld [de], a
.place:
    jp func_0e_7ad6
    .assert $ == $79FC

; Open 120 frames; the shot on the 30th, when a record is free.
turret_wanderer_open:
    call count_down
    jr z, .close
    ld a, [hl]
    cp $5A
    jr nz, turret_wanderer_waiting.place
    ld b, $31
    call new_linked_secondary
    jr turret_wanderer_waiting.place
.close:
    ld l, hittable_object + obj_local_30
    dec [hl]
    ld a, [hl]
    call func_2772
    .assert $ == $7A14

func_0e_7a14:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $0A
    jr turret_wanderer_waiting.wait
    .assert $ == $7A1F

; HL = a new record's sub_id: satellite 7 - k (k at hram_temp + 5) at our
; place plus its offset pair; z stays 0. C = the body's page.
func_0e_7a1f:
    ldh a, [hram_temp + 5]
    cpl
    add a, 8
    ld [hl], a
    push hl
    call func_0e_7af2
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    pop hl
    ld l, hittable_object + obj_x
    ld [hl-], a
    dec l
    ld [hl], b
    jr func_0e_7a3d
    .assert $ <= $7A3D
    .org $7A3D

; The record at HL follows the body on page C.
func_0e_7a3d:
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    ret
    .assert $ == $7A44

; A hit. The body: a touch of the character pauses it, health is refilled,
; and once no satellite is left a hit of collision type 0x16 stuns it a
; level more, the third exposing it. A destroyed satellite counts down the
; body's satellites (any other part but the core does so too).
func_0e_7a44:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jr z, .body
    dec a
    ret z                   ; the core
    ld e, hittable_object + obj_health
    ld a, [de]
    and a
    ret nz
    ld a, obj_local_36
    call func_211e
    dec [hl]
    ld l, hittable_object + obj_speed
    jr z, .last
    ld a, [hl]
    add a, $14
    ld [hl], a
    ret
.last:
    ld [hl], $50
    ld l, hittable_object + obj_state
    ld [hl], $0B            ; home
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $4C
    ret
.body:
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    cp $A0
    jr nz, .health
    ld l, hittable_object + obj_local_3a
    ld [hl], $3C
.health:
    ld l, hittable_object + obj_health
    ld [hl], $40
    ld l, hittable_object + obj_local_36
    inc [hl]
    dec [hl]
    ret nz
    cp $96
    ret nz
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld a, [hl]
    cp 3
    jr nc, .exposed
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_state
    ld [hl], 13
    call func_2772
    jp func_1e1e
.exposed:
    ld [hl], 3
    ld l, hittable_object + obj_state
    ld [hl], 14
    ld l, hittable_object + obj_counter
    ld [hl], $B4
    ld l, hittable_object + obj_collision_flags
    ld [hl], $A9
    ld a, 3
    jp func_2772
    .assert $ <= $7AAC
    .org $7AB4

; Carry within 4 pixels of home on both axes; B, C = home and our place in
; hram_temp for the angle routine.
func_0e_7ab4:
    ld h, d
    ld l, hittable_object + obj_local_37
    call point_and_own_position
    sub c
    add a, 4
    cp 9
    ret nc
    ldh a, [hram_temp + 5]
    sub b
    add a, 4
    cp 9
    ret
    .assert $ == $7AC8

; While local_3a counts the handler's frame ends here; collisions come back
; with its last frame.
func_0e_7ac8:
    ld h, d
    ld l, hittable_object + obj_local_3a
    ld a, [hl]
    and a
    ret z
    pop bc
    dec [hl]
    ret nz
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ret
    .assert $ == $7AD6

; On the body, at the offset pair its animation parameter selects.
func_0e_7ad6:
    ld a, obj_y
    call func_211e
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld l, hittable_object + obj_anim_param
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    call func_0e_7af2
    ld e, hittable_object + obj_y
    ld a, [hl+]
    add a, b
    ld [de], a
    ld e, hittable_object + obj_x
    ld a, [hl]
    add a, c
    ld [de], a
    ret
    .assert $ == $7AF2

; HL = the offset table + 6 x (A - 2) + [HL], the sum within a byte.
func_0e_7af2:
    sub 2
    ld e, a
    add a, a
    add a, e
    add a, a
    add a, [hl]
    ld hl, id7d_follower_offset_table
    rst $10
    ret
    .assert $ == $7AFE

; By sub_id 2-6, three (y, x) pairs for animation parameters 0, 2 and 4.
id7d_follower_offset_table:
    .db $0A, $00, $0A, $00, $0A, $00
    .db $F0, $0A, $F2, $0A, $F1, $0A
    .db $00, $0B, $02, $0B, $01, $0B
    .db $00, $F5, $01, $F5, $02, $F5
    .db $F0, $F6, $F1, $F6, $F2, $F6
    .assert $ == $7B1C

; Carry when the satellite opens: not while the character lies 1-8 steps
; clockwise of its facing, counted without wrapping.
func_0e_7b1c:
    call func_1e52
    ld c, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    sub 3
    add a, a
    add a, a
    add a, a
    sub c
    cp $F8
    ret nc
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $62
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ld l, hittable_object + obj_local_30
    inc [hl]
    ld a, [hl]
    call func_2772
    scf
    ret
    .assert $ == $7B41

; Six records were not free: the first frame is tried again, and its start
; then knows it may come late (boss_late_start).
    .org $7FED
turret_spawn_failed:
    ld a, d                 ; not 0
    jp boss_try_failed
    .assert $ <= $7FF1

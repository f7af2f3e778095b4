; Id 0x73: a boss of four records. The placed record makes a core and three
; parts and goes. The parts hover in one of four formations, come into view,
; turn to the controlled character, fire a charged shot, hold the pose and
; hide again; the core is never seen, conducts the cycles and rides inside
; one part chosen anew each cycle. That part can be harmed only while
; room_object_counter is exactly 2, and harm to it is shared by the whole
; boss.
    .include "shared_names.inc"
    .bank $0E

    .org $4D66
func_0e_4d66:
    jr z, hovering_trio_run
    cp 3
    jr z, hovering_trio_defeated
    cp 4
    ret nz                  ; no knock-back movement
; A hit: only a harmful one on the host, while it is open, is shared.
    ld h, d
    ld l, hittable_object + obj_collision_reaction_row
    ld a, [hl]
    cp $5A
    jr z, hovering_trio_run
    ld l, hittable_object + obj_local_30
    bit 7, [hl]
    jr z, hovering_trio_run
    ld a, obj_health
    call func_211e          ; the core's health
    ld e, hittable_object + obj_health
    ld a, [de]
    cp [hl]
    jr z, hovering_trio_run
    ld c, a
    ld [hl], a
    ld l, hittable_object + obj_local_31
.share:
    push hl
    ld h, [hl]
    ld l, hittable_object + obj_health
    ld [hl], c
    ld l, hittable_object + obj_state
    ld [hl], $0E
    inc l
    inc l
    ld [hl], 1              ; counter
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    pop hl
    inc l
    bit 2, l                ; past local_33
    jr z, .share
; The shot deletes itself at a wall without a word to its maker, so the
; page may since have been freed or taken by another object: only a shot
; that still names this part is cancelled.
    ld e, hittable_object + obj_related_object2 + 1
    ld a, [de]
    and a
    jr z, .no_shot
    ld h, a
    ld l, secondary_object + obj_related_object + 1
    ld a, [hl]
    cp d
    jr nz, .no_shot
    ld [hl], $FF            ; the shot deletes itself
.no_shot:
    ld a, c
    and a
    ret z
    ld h, d
    ld l, hittable_object + obj_invincible_counter
    ld a, $4B
    ld [hl+], a
    inc l
    ld [hl], a              ; knockback_counter
    ret

; Only the host turns and goes through the defeat; the rest vanish.
hovering_trio_defeated:
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 7, [hl]
    jp z, func_2e28
    ld a, [frame_tick]
    and $0F
    jr nz, .sequence
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    sub 4
    and $0C
    ld [hl], a
    call func_2772
.sequence:
    jp func_0e_450f

hovering_trio_by_kind:
    dec b
    jp z, hovering_trio_core
    jp func_0e_4eeb
    .assert $ <= $4DE2
    .org $4DE2

hovering_trio_run:
    call sub_id_and_state
    jr nc, hovering_trio_by_kind
    rst $00
    .assert $ == $4DE8
    .dw func_0e_4df8, func_0e_4e04, func_0e_4e28, func_0e_4e28
    .dw func_0e_4e28, func_0e_4e28, func_0e_4e28, func_0e_4e28
    .assert $ == $4DF8

; The core and the parts go to state 8; the placed record starts the fight.
func_0e_4df8:
    ld a, b
    and a
    jp nz, start_behaviour
    inc a
    ld [de], a              ; state 1
    ld a, $73
    jp func_0e_4565
    .assert $ == $4E04

; With four records free: the core, then three parts linked to it.
func_0e_4e04:
    ld b, 4
    call func_20b5
    ret nz
    ld b, $73
    call new_hittable
    ld c, h                 ; the core
    ld e, hittable_object + obj_local_31
.part:
    call new_hittable
    inc [hl]                ; sub_id 2
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    ld a, h
    ld h, c
    ld l, e
    ld [hl], a
    inc e
    bit 2, e                ; past local_33
    jr z, .part
    jp func_2e28
    .assert $ == $4E28

; States 2-7 do nothing.
func_0e_4e28:
    ret
; The core by state.
hovering_trio_core:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $4E2D
    .dw func_0e_4e33, func_0e_4eca, func_0e_4ee2
    .assert $ == $4E33
func_0e_4e33:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $4E36
    .dw func_0e_4e42, func_0e_4e56, func_0e_4e6a, func_0e_4e79
    .dw func_0e_4ea4, func_0e_4eb4
    .assert $ == $4E42

; Once the room lets go: the shadow marker, then the text.
func_0e_4e42:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld bc, $010C
    call func_0e_4553
    ret nz
    ld a, b
    ld [de], a              ; sub_state 1
    ld bc, $2F02
    jp func_184b
    .assert $ == $4E56

func_0e_4e56:
    ld a, $2D
    ld [music_playing], a
    call func_0c74
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld a, hittable_object + obj_local_31
    ld bc, $3737
    jr hovering_trio_place
    .assert $ == $4E6A

func_0e_4e6a:
    call count_down
    ret nz
    ld l, hittable_object + obj_local_30
    ld [hl], 0
    ld a, hittable_object + obj_local_32
    ld bc, $7437
    jr hovering_trio_place
    .assert $ == $4E79

func_0e_4e79:
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ret z
    ld [hl], 0
    ld a, hittable_object + obj_local_33
    ld bc, $7A74
    .assert $ == $4E86
; The part the core field A names goes: shown at the centre of cell C,
; heading for the centre of cell B.
hovering_trio_place:
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld l, a
    ld h, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ld l, hittable_object + obj_y
    call func_2077
    ld l, hittable_object + obj_local_31
    ld a, b
    call .half
    ld a, b
    swap a
.half:
    and $F0
    add a, 8
    ld [hl+], a
    ret
    .assert $ == $4EA4

func_0e_4ea4:
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ret z
    ld [hl], 0
    ld l, e
    inc [hl]                ; sub_state 5
    inc l
    ld [hl], $3C
    jp func_0e_502a
    .assert $ == $4EB4

func_0e_4eb4:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_local_31
.go:
    push hl
    ld h, [hl]
    ld l, hittable_object + obj_local_30
    set 0, [hl]
    pop hl
    inc l
    bit 2, l
    jr z, .go
    ret
    .assert $ == $4ECA

; Until every part has hidden.
func_0e_4eca:
    ld h, d
    ld l, hittable_object + obj_local_31
.check:
    push hl
    ld h, [hl]
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    pop hl
    and a
    ret nz
    inc l
    bit 2, l
    jr z, .check
    ld l, hittable_object + obj_state
    inc [hl]
    inc l
    inc l
    ld [hl], $3C
    ret
    .assert $ == $4EE2

func_0e_4ee2:
    call count_down
    ret nz
    ld l, e
    dec [hl]                ; state 9
    jp func_0e_5007
    .assert $ == $4EEB

; A part: hover and flicker every frame, exposure from state 11 on.
func_0e_4eeb:
    call func_0e_5104
    call func_0e_5122
    call func_0e_512b
    ld e, hittable_object + obj_state
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $4EFA
    .dw func_0e_4f08, func_0e_4f28, func_0e_4f92, func_0e_4fa3
    .dw func_0e_4fba, func_0e_4fd2, func_0e_4fe9
    .assert $ == $4F08

func_0e_4f08:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], $FC
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_draw_flags
    ld [hl], $01
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $5A
    call func_042f
    ld e, hittable_object + obj_local_35
    ld [de], a
    ldh a, [rng_state + 1]
    ld e, hittable_object + obj_counter2
    ld [de], a
    ret
    .assert $ == $4F28

func_0e_4f28:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $4F2B
    .dw hovering_trio_wait_go, hovering_trio_to_target, hovering_trio_placed
    .assert $ == $4F31

hovering_trio_wait_go:
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ret z
    set 1, [hl]
    ld l, e
    inc [hl]                ; sub_state 1
    call func_0e_4f55
    ld a, 8
    jr z, .start
    call func_1e6f
    add a, 4
    and $18
    rrca
.start:
    ld e, hittable_object + obj_local_33
    ld [de], a
    call func_2772
    jp func_0e_507e
    .assert $ <= $4F55
    .org $4F55

; Z when at the target; B, C = the target, own y, x in hram_temp.
func_0e_4f55:
    ld h, d
    ld l, hittable_object + obj_local_31
    call point_and_own_position
    ldh a, [hram_temp + 5]
    cp b
    ret nz
    ldh a, [hram_temp + 4]
    cp c
    ret

hovering_trio_to_target:
    call func_0e_4f55
    jp nz, move_toward_point
    ld l, e
    inc [hl]                ; sub_state 2
    ld l, hittable_object + obj_local_30
    res 0, [hl]
    ld a, obj_local_30
    call func_211e
    ld [hl], 1              ; arrived
hovering_trio_placed:
    call func_0e_5131
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    jp z, func_0e_5071
    res 1, [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 12
    inc l
    inc l
    ld [hl], $14
    jp func_1e1e
    .assert $ == $4F92

; Hidden until the core says go.
func_0e_4f92:
    ld h, d
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ret z
    set 1, [hl]
    ld l, e
    inc [hl]                ; state 11
    inc l
    inc l
    ld [hl], $3C
    jp func_0e_5071
    .assert $ == $4FA3

func_0e_4fa3:
    call count_down
    jp nz, func_0e_506b
    ld [hl], 8
    dec l
    dec l
    inc [hl]                ; state 12
    ld l, hittable_object + obj_local_30
    res 1, [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e1e
    .assert $ <= $4FBA
    .org $4FBA

func_0e_4fba:
    call count_down
    jp nz, func_0e_506b
    inc [hl]                ; a failed shot is tried next frame
    ld b, $39
    call new_linked_secondary
    jp nz, func_0e_506b
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $98
    dec l
    dec l
    inc [hl]                ; state 13
    ret
    .assert $ == $4FD2

func_0e_4fd2:
    call count_down
    jp nz, func_0e_50cf
    ld [hl], $3C
    dec l
    dec l
    inc [hl]                ; state 14
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_local_30
    set 1, [hl]
    ret
    .assert $ <= $4FE9
    .org $4FE9

func_0e_4fe9:
    call count_down
    ret nz
    ld l, e
    ld [hl], 10
    ld l, hittable_object + obj_local_30
    ld [hl], 0
    ld l, hittable_object + obj_collision_reaction_row
    ld a, [hl]
    cp $43
    jr nz, .hide
    ld [hl], $5A
    ld a, obj_z
    call func_211e
    ld [hl], 0
.hide:
    jp func_1e39
    .assert $ == $5007

; The core: a random formation, every part told to go, then a new host.
func_0e_5007:
    call func_042f
    and 3
    ld b, a
    add a, a
    add a, b
    ld hl, hovering_trio_formations
    rst $18
    ld e, hittable_object + obj_local_31
.part:
    ld a, [de]
    ld b, a
    ld c, hittable_object + obj_y
    ld a, [hl+]
    ld [bc], a
    ld c, hittable_object + obj_x
    ld a, [hl+]
    ld [bc], a
    ld c, hittable_object + obj_local_30
    ld a, 1
    ld [bc], a
    inc e
    ld a, e
    cp hittable_object + obj_local_34
    jr nz, .part
    .assert $ == $502A

; One of the three parts at random hosts the core.
func_0e_502a:
    call func_042f
    and 3
    cp 3
    jr z, func_0e_502a
    add a, hittable_object + obj_local_31
    ld e, a
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_local_30
    set 7, [hl]
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld e, hittable_object + obj_y
    ld [de], a
    ld l, hittable_object + obj_angle
    ld a, [hl]
    rrca
    rrca
    rrca
    ld bc, hovering_trio_offsets
    add a, c
    ld c, a
    ld a, [bc]
    jp hovering_trio_host_x
    .assert $ <= $5053
    .org $5053

; (y, x) of part 1, 2 and 3 in each formation.
hovering_trio_formations:
    .db $38, $78, $78, $48, $78, $A8
    .db $38, $48, $38, $A8, $78, $78
    .db $30, $40, $58, $40, $80, $40
    .db $30, $B0, $58, $B0, $80, $B0
    .assert $ == $506B

func_0e_506b:
    ld a, [frame_tick]
    and 7
    ret nz
    .assert $ == $5071
func_0e_5071:
    call angle_toward_straight
    rrca
    ld h, d
    ld l, hittable_object + obj_local_33
    cp [hl]
    ret z
    ld [hl], a
    call func_2772
    .assert $ == $507E

; After a new animation: width by facing, the pose shift, and the host
; carries the core along.
func_0e_507e:
    ld h, d
    ld l, hittable_object + obj_angle
    bit 3, [hl]
    ld a, 8
    jr z, .width
    ld a, 5
.width:
    ld l, hittable_object + obj_radius_x
    ld [hl], a
    call func_0e_50ab
    ld e, hittable_object + obj_local_30
    ld a, [de]
    rlca
    ret nc
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    rrca
    rrca
    ld bc, hovering_trio_offsets
    add a, c
    ld c, a
    ld a, [bc]
    ld c, a
    ld b, 0
    ld a, obj_y
    call func_211e
    jp func_2215
    .assert $ == $50AB

; In pose phase 3 the part stands on a multiple of 8, 3 pixels out to the
; side it faces (the core's offset turned round).
func_0e_50ab:
    ld e, hittable_object + obj_local_33
    ld a, [de]
    cpl
    and 3
    ret nz
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    rrca
    rrca
    ld bc, hovering_trio_offsets
    add a, c
    ld c, a
    ld a, [bc]
    ld b, a
    ld h, d
    ld l, hittable_object + obj_x
    ld a, [hl]
    add a, 3
    and $F8
    sub b
    ld [hl], a
    ret
    .assert $ <= $50CB
    .org $50CB

; The core's x offset from its host, by facing.
hovering_trio_offsets:
    .db $00, $FD, $00, $03
    .assert $ == $50CF

func_0e_50cf:
    call func_0e_50f2
    ld h, d
    ld l, hittable_object + obj_counter2
    dec [hl]
    ld a, [hl]
    and 7
    call z, angle_toward_straight
    ld e, hittable_object + obj_angle
    ld a, [de]
    rrca
    ld h, d
    ld l, hittable_object + obj_local_34
    add a, [hl]
    ld l, hittable_object + obj_local_33
    cp [hl]
    ret z
    ld [hl], a
    call func_2772
    jp func_0e_507e
    .assert $ <= $50F2
    .org $50F2

func_0e_50f2:
    ld h, d
    ld l, hittable_object + obj_local_34
    ld e, hittable_object + obj_counter
    ld a, [de]
    ld [hl], 0
    cp $8E
    ret nc
    inc [hl]
    cp $84
    ret nc
    jp hovering_trio_last_phases
    .assert $ == $5104

; A new height every 16 frames.
func_0e_5104:
    ld h, d
    ld l, hittable_object + obj_local_35
    dec [hl]
    ld a, [hl]
    and $0F
    ret nz
    ld a, [hl]
    swap a
    and 7
    ld hl, hovering_trio_heights
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
    .assert $ == $511A
hovering_trio_heights:
    .db $FC, $FB, $FA, $FB, $FC, $FD, $FE, $FD
    .assert $ == $5122

func_0e_5122:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    bit 1, a
    ret z
    jp flicker
    .assert $ == $512B

func_0e_512b:
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 11
    ret c
    .assert $ == $5131
; The host is open to harm, and the core raised, only while
; room_object_counter is exactly 2.
func_0e_5131:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    rlca
    ret nc
    ld a, [room_object_counter]
    cp 2
    ld bc, $43FC
    jr z, .set
    ld bc, $5A00
.set:
    ld e, hittable_object + obj_collision_reaction_row
    ld a, b
    ld [de], a
    ld a, obj_z
    call func_211e
    ld [hl], c
    ret
    .assert $ <= $5150

; Tails in free room.
    .org $7FA0
hovering_trio_host_x:
    ld l, hittable_object + obj_x
    add a, [hl]
    ld e, hittable_object + obj_x
    ld [de], a
    ret
hovering_trio_last_phases:
    inc [hl]
    cp $7A
    ret nc
    inc [hl]
    ret
    .assert $ <= $7FAE

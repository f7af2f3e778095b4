; The hopping companion's scripted steps (state 0x0A, the step in param):
; the first meeting, the hops to a fixed point with the rider, putting the
; rider off, hopping away down the screen, the walk to a text and away to
; the left; and its arrival (state 0x0C): two hops in, then waiting.
    .include "shared_names.inc"
    .bank 5

    .org $701E
func_05_701e:
    ld a, [second_character_record + obj_param]
    rst $00
    .assert $ == $7022
hopping_step_table:
    .dw func_05_703c        ; 0 first meeting: in the way
    .dw func_05_7054        ; 1 first meeting: the mount
    .dw func_05_705c        ; 2 off toward (0x30, 0x58)
    .dw func_05_70a8        ; 3 hops until there
    .dw func_05_70c3        ; 4 the rider put off
    .dw func_05_70d2        ; 5 one hop down
    .dw func_05_70db        ; 6 hops down and away
    .dw func_05_708d        ; 7 a hop down on the cue
    .dw func_05_70db        ; 8 as 6
    .dw func_05_710c        ; 9 off toward (0x40, 0x70)
    .dw func_05_712a        ; 0x0A walking to the text
    .dw func_05_7143        ; 0x0B the rider sent left
    .dw func_05_7169        ; 0x0C away to the left
    .assert $ == $703C

; Solid to the character, hopping in place.
func_05_703c:
    call func_05_4418
    call func_05_48ef
    call func_2a36
    ld e, obj_anim_param
    ld a, [de]
    rla
    ld bc, $FF00
    jp c, func_2358
    ld c, $40
    jp func_1f04
    .assert $ == $7054

func_05_7054:
    ld e, obj_local_3d
    call func_1b07
    jp func_05_4948         ; the mount, with no distance test
    .assert $ == $705C

func_05_705c:
    ld a, 1
    ld [freeze_flags], a
    ld h, d
    ld l, obj_direction
    ld [hl], 0
    ld l, obj_local_3f
    ld [hl], 5
    ld l, obj_param
    ld [hl], 3              ; the next step
    .assert $ == $706E

; Steps 7 and 3 lie between the hop values and step 4.
    .org $708D
func_05_708d:
    call func_05_485a
    call func_2a36
    ld e, obj_anim_param
    ld a, [de]
    and a
    jr nz, .cue
    ld a, $C3               ; every frame of a zero cue
    jp func_0c74
.cue:
    rla
    ret nc
    jr func_05_70d2
    .assert $ <= $70A8

    .org $70A8
func_05_70a8:
    call func_05_485a
    ld e, obj_local_3e
    ld a, [de]
    rra
    ret c                   ; arrived
    call func_05_71a5
    ret nz
    ld a, [second_character_record + obj_y]
    cp $38
    jp nc, func_05_706e
    ld e, obj_local_3e
    ld a, [de]
    or 1
    ld [de], a
    ret
    .assert $ == $70C3

; The rider is put off once, however long the step lasts.
func_05_70c3:
    call func_05_485a
    ld h, d
    ld l, obj_local_3e
    bit 1, [hl]
    ret nz
    set 1, [hl]
    jp func_05_45f5
    .assert $ <= $70D2

    .org $70D2
func_05_70d2:
    call func_05_706e
    ld h, d
    ld l, obj_angle
    ld [hl], $10            ; straight down, not at the point
    ret
    .assert $ == $70DB

; Off the screen, or held where it is: the character back to normal
; control, the record gone, and the emptied record parked (nothing parked).
func_05_70db:
    call func_05_485a
    call scene_leave_hop
    ret nz
    call func_2142
    jr nc, .gone
    ld a, [second_character_record + obj_y]
    cp $60
    jr c, .aims
    ld h, d
    ld l, obj_local_3e
    set 2, [hl]
.aims:
    jr func_05_70d2
.gone:
    ld a, 1
    ld [player_state_request], a
    xor a
    ld [freeze_flags], a
    call func_2c29
    jp func_05_4641
    .assert $ <= $710C

    .org $710C
func_05_710c:
    ld a, $80
    ld [cutscene_active], a
    ld h, d
    ld l, obj_direction
    ld [hl], 1
    ld l, obj_param
    inc [hl]
    ld c, $20
    call func_05_4547
.aims:
    ld bc, $4070
    call func_1e62
    and $1C
    ld e, obj_angle
    ld [de], a
    ret
    .assert $ == $712A

; At whatever speed the companion last had.
func_05_712a:
    call func_2a36
    call func_05_441e
    ld a, [second_character_record + obj_x]
    cp $38
    jr c, func_05_710c.aims
    ld bc, $2004
    call func_184b
    .assert $ == $713D
func_05_713d:
    ld h, d
    ld l, obj_param
    inc [hl]
    ret
    .assert $ <= $7143

    .org $7143
func_05_7143:
    call func_1832
    call func_05_45f5
    ld a, $18
    ld hl, first_character_record + obj_angle
    ld [hl], a
    ld [player_input_angle], a
    ld l, obj_speed
    ld [hl], $32
    ld h, d
    ld l, obj_angle
    ld [hl], a
    dec l
    ld [hl], 3              ; direction
    ld l, obj_counter2
    ld [hl], $1E
    ld a, $24
    call func_2a51
    jr func_05_713d
    .assert $ <= $7169

; The character held in state 8 facing the companion, which walks off to
; the left once the count has run out.
    .org $7169
func_05_7169:
    ld a, [player_airborne]
    and a
    ret nz
    call func_29f4
    ld hl, first_character_record + obj_x
    ld a, [second_character_record + obj_x]
    cp $80
    jr nc, .left
    cp [hl]
    ld a, 1
    jr nc, .faces
.left:
    ld a, 3
.faces:
    ld l, obj_direction
    ld [hl], a
    ld h, d
    ld l, obj_counter2
    ld a, [hl]
    and a
    jr z, .walks
    dec [hl]
    ret
.walks:
    call func_2a36
    call scene_leave_walk
    call func_2142
    ret c
.gone:
    xor a
    ld [parked_object], a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_2c29
    .assert $ <= $71A5

; A scripted hop: Z once landed and the ground pause is over.
    .org $71A5
func_05_71a5:
    ld c, $40
    call func_1f04
    jp nz, func_05_441e     ; NZ in the air
.landed:
    ld c, 5
    call func_05_4547
    jp func_05_4917
    .assert $ <= $71B9

; The arrival; the dispatch has no translation.
    .org $71B9
func_05_71b9:
    ld a, [second_character_record + obj_param]
    rst $00
    .assert $ == $71BD
    .dw func_05_71c1
    .dw func_05_71d3
    .assert $ == $71C1

func_05_71c1:
    call func_05_492c       ; HL = counter2
    ld [hl], 2
    call func_05_707a
    ld a, $C3
    call func_0c74
    ld c, 1
    jp func_05_4547
    .assert $ == $71D3

; The ridden state's hop carries the arrival; a wall ahead or the second
; landing ends it in the set-up.
func_05_71d3:
    call func_05_6d65
    ld h, d
    ld l, obj_state
    ld a, [hl]
    cp 4
    ret z                   ; sinking
    ld [hl], $0C
    inc l
    ld a, [hl]
    cp 3
    ret nz
    call func_05_7260
    ld hl, hop_step_offsets
    call func_05_44aa
    and a
    jr nz, .done
    call func_2396
    jr z, .done
    call func_05_707a
    ld c, 1
    jp func_05_4547
.done:
    xor a
    ld [second_character_record + obj_param], a
    jp func_05_6c94
    .assert $ <= $7204

; The moves of the two leaves (free room). A companion that cannot leave the
; screen leaves where it is: a frame whose walk moves it nothing ends the
; leave as going off the screen does.
    .org $7FB3
; The walk of the leave to the left.
scene_leave_walk:
    call scene_walk
    ret nz
    pop hl
    jp func_05_7169.gone
; The hops of the leave downward: in the air, as the scripted hop.
scene_leave_hop:
    ld c, $40
    call func_1f04
    jp z, func_05_71a5.landed
    call scene_walk
    ret nz
    pop hl
    jp func_05_70db.gone
; The walk with the wall probes and, on the ground, the tile action under
; the feet; NZ when it moved the companion, Z when it moved nothing.
scene_walk:
    call func_05_4439
    call func_05_5c88
    push af
    ld h, d
    ld l, obj_z
    ld a, [hl]
    and a
    call z, func_05_442a
    pop af
    ret
    .assert $ == $7FDC

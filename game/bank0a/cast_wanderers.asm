; Id 0xBB sub_ids 1-2 and ids 0xBC-0xBE sub_id 3: a fixed sequence of
; walks, pauses and hops, paced by frame counts of its own and by the
; scene's step number (room_vars 0xCFD0), which another object raises to
; 1, 2, 3 and 4 in turn. Between steps 1 and 2 the figure wanders in a
; loop of four moves of its sub_id. No script: counter and counter2 are
; the sequence's own.
    .include "shared_names.inc"
    .bank $0A

    .org $762C
func_0a_762c:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, func_0a_7650
.first:
    call func_239b          ; state 1
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 3
    ld a, 0
    jr nz, .palette
    ld a, 2
.palette:
    ld e, scripted_object + obj_attributes
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $78
    ld [de], a
    jp func_1dfa            ; draw_flags 0xC1
    .assert $ == $7650

func_0a_7650:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw wander_wait, wander_walk_in, wander_stand, wander_hop_for_cue_1
    .dw wander_stand_again, wander_loop, wander_stand_left, wander_walk_left
    .dw wander_wait_for_cue_3, wander_hop_for_cue_4, wander_stand_last, wander_walk_off

wander_wait:
    call func_2387
    ret nz
    ld [hl], $66
    ld l, scripted_object + obj_speed
    ld [hl], $32
    ld l, scripted_object + obj_angle
    ld [hl], $18            ; left
    call func_23a0          ; sub_state 1
    .assert $ == $767D
; The facing animation of the angle.
func_0a_767d:
    ld e, scripted_object + obj_angle
    call func_26a3
    jp func_25cb

wander_walk_in:
    call func_0a_769f
    call func_2387
    ret nz
    call func_041a          ; HL kept
    and $0F
    add a, $1E
    ld [hl], a
    ld l, scripted_object + obj_angle
    ld [hl], $08            ; right
    call func_23a0          ; sub_state 2
    jr func_0a_767d
    .assert $ <= $769F

    .org $769F
; Two animation ticks and a move; A = the new x.
func_0a_769f:
    call func_25b8
    call func_25b8
    jp func_1fdb

; Step 2 of the cue comes only in a frame that starts on the ground: during
; the hops, the frame after a landing.
wander_loop:
    ld a, [scene_cue]
    cp 2
    jr nz, .move
    ld e, scripted_object + obj_z
    ld a, [de]
    and a
    jr nz, .move
    call func_23a0          ; sub_state 6
    ld l, scripted_object + obj_counter
    ld [hl], $0A
    ld l, scripted_object + obj_angle
    ld [hl], $18
    jp func_0a_767d
.move:
    ld e, scripted_object + obj_local_37
    ld a, [de]
    rst $00
    .dw .walk, .pause, .hops
.walk:
    call func_0a_769f
    call func_2387          ; A kept
    ret nz
    ld [hl], $0A
    ld l, scripted_object + obj_local_37
    ld [hl], 1
    cp $68                  ; face toward x = 0x68
    ld a, 1
    jr c, .face
    ld a, 3
.face:
    jp func_25cb
.pause:
    call func_2387
    ret nz
    ld [hl], $1E            ; two hops
    ld l, scripted_object + obj_local_37
    ld [hl], 2
    jp func_0a_77eb
.hops:
    call func_0a_77e5
    call func_2387
    ret nz
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, scripted_object + obj_local_37
    ld [hl], a
    jp func_0a_772e

wander_walk_left:
    call func_0a_769f
    call func_2387
    ret nz
    call func_041a          ; HL kept
    and 7
    inc a
    ld [hl], a
    call func_23a0          ; sub_state 8
    ld a, 1                 ; right
    jp func_25cb

wander_stand_last:
    call func_2387
    ret nz
    ld [hl], $50
    ld l, scripted_object + obj_speed
    ld [hl], $3C
    call func_23a0          ; sub_state 11
    ld a, 3                 ; left
    jp func_25cb
    .assert $ <= $772E

    .org $772E
; The next move of the sub_id's loop: counter = frames, angle; counter2 on,
; back to 0 after the last move.
func_0a_772e:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    dec a
    ld c, a
    add a, a
    add a, a
    add a, a
    add a, c
    ld c, a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    add a, a
    add a, c
    ld hl, cast_waypoint_table
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_counter
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_counter2
    ld a, [hl]
    and a
    jr z, .wrap
    ld a, [de]
    inc a
.wrap:
    ld [de], a
    jp func_0a_767d
    .assert $ <= $775A

    .org $775A
; Four moves (frames, angle) and an end byte, for sub_ids 1, 2 and 3.
cast_waypoint_table:
    .db $1A, $09, $16, $1F, $17, $17, $0C, $0F, $00
    .db $0C, $09, $18, $0A, $16, $18, $12, $1F, $00
    .db $1D, $08, $19, $16, $18, $0A, $06, $01, $00
    .assert $ == $7775

wander_stand:
    call func_2387
    ret nz
    call func_0a_77eb
    jp func_23a0            ; sub_state 3

wander_hop_for_cue_1:
    call func_0a_77e5
    ld bc, $011E            ; step 1; then 30 frames
    jr wander_hop_for_cue
wander_hop_for_cue_4:
    call func_0a_77e5
    ld bc, $040C            ; step 4; then 12 frames
; The next sub_state, for C frames, in a landing frame with step B.
wander_hop_for_cue:
    ld a, [scene_cue]
    cp b
    ret nz
    ld e, scripted_object + obj_z
    ld a, [de]
    and a
    ret nz
    call func_23a0
    ld l, scripted_object + obj_counter
    ld [hl], c
    ret

wander_stand_again:
    call func_2387
    ret nz
    ld l, scripted_object + obj_speed
    ld [hl], $50
    call func_0a_772e
    jp func_23a0            ; sub_state 5

wander_stand_left:
    call func_2387
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 3
    ld a, $20
    jr nz, .walk
    ld a, $34
.walk:
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], $3C
    jp func_23a0            ; sub_state 7

; Counts down only while the step is 3.
wander_wait_for_cue_3:
    ld a, [scene_cue]
    cp 3
    ret nz
    call func_2387
    ret nz
    call func_23a0          ; sub_state 9
    jp func_0a_77eb

wander_walk_off:
    call func_0a_769f
    call func_2387
    ret nz
    jp func_3ad9
    .assert $ <= $77E5

    .org $77E5
; A hop with gravity 0x20; on landing the next one starts at once.
func_0a_77e5:
    ld c, $20
    call func_1f04          ; Z on landing
    ret nz
func_0a_77eb:
    ld bc, $FF20
    jp func_2358
    .assert $ == $77F1

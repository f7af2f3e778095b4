; Small figures of the scripted scenes: the fragments of id 0xA6 that burst
; along the four diagonals, and the figures of ids 0xA7 and 0xA9 that wait
; for the scene's cue (room_vars 0xCFC0), hop and pose, some walking off.
    .include "shared_names.inc"
    .bank $0A

; ---------------------------------------------------------------------------
; Id 0xA6: a fragment, 27 frames of flight, flickering for the last 19
; ---------------------------------------------------------------------------
    .org $671D
func_0a_671d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .flying
.first:
    call func_239b          ; state 1
    call func_15e9          ; never animated after this
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    add a, a
    add a, a
    add a, 4                ; one diagonal per sub_id
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], $64
    ld l, scripted_object + obj_counter
    ld [hl], 8
    jp func_1e1e            ; draw_flags 0x81
.flying:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .flicker
    call func_2387
    jr nz, .move
    ld [hl], 20
    call func_23a0          ; sub_state 1
    jr .move
.flicker:
    call func_2387
    jp z, func_3ad9
    ld a, [frame_tick]
    xor d                   ; neighbours on odd and even pages take turns
    rrca
    ld l, scripted_object + obj_draw_flags
    res 7, [hl]
    jr c, .move
    set 7, [hl]
.move:
    call func_1fdb
    jp func_1fdb
    .assert $ <= $676F

; ---------------------------------------------------------------------------
; Id 0xA7: hops on the cue, poses ten frames after landing
; ---------------------------------------------------------------------------
    .org $676F
func_0a_676f:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_239b          ; state 1
    call func_15e9
    call func_1e27          ; draw_flags 0x82
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    ret nz
    ld a, [cast_stage]
    cp 4
    ret c
    cp 7
    ld a, [cast_branch]
    jr c, .companion
    add a, 3
.companion:
    push af
    ld a, 4
    call func_25cb
    call func_3ac6
    pop bc                  ; B = the companion's sub_id
    ret nz
    ld [hl], $35
    inc l
    ld a, b
    ld [hl+], a
    add a, $16
    ld [hl], a              ; param
    ld l, scripted_object + obj_y
    ld [hl], $38
    ld l, scripted_object + obj_x
    ld [hl], $28
    ret
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .waiting, .hopping, .posing
.waiting:
    ld a, [room_vars]       ; the scene's cue
    and a
    jr z, .tick
    call func_23a0          ; sub_state 1
    ld bc, $FF00
    call func_2358          ; speed_z, up
.tick:
    jp func_25b8
.hopping:
    ld c, $20
    call func_1f04          ; Z on landing
    ret nz
    call func_23a0          ; sub_state 2
    ld l, scripted_object + obj_counter
    ld [hl], 10
    ret
.posing:
    call func_2387
    ret nz
    ld a, 3
    jp func_25cb
    .assert $ <= $67E7

; ---------------------------------------------------------------------------
; Id 0xA9: animates on the cue, hops on cue 2, then some walk off
; ---------------------------------------------------------------------------
    .org $68B5
func_0a_68b5:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_239b          ; state 1, HL = it
    ld l, scripted_object + obj_speed
    ld [hl], $1E
    call func_15e9
    jp func_1df1            ; draw_flags 0xC0
.running:
    call func_25b8
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    ret z                   ; only animates
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .cue, .cue_2, .delay, .hop, .pause, .walk
.cue:
    ld a, [room_vars]
    and a
    ret z
    call func_23a0          ; sub_state 1
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    inc a
    jp func_25cb            ; the variant's animation
.cue_2:
    ld a, [room_vars]
    cp 2
    ret nz
    call func_23a0          ; sub_state 2
    ld l, scripted_object + obj_counter
    ld [hl], 10
    ret
.delay:
    call func_2387
    ret nz
    call func_23a0          ; sub_state 3
    ld bc, $FF00
    jp func_2358            ; speed_z, up
.hop:
    ld c, $20
    call func_1f04          ; Z on landing
    ret nz
    call func_23a0          ; sub_state 4
    ld l, scripted_object + obj_counter
    ld [hl], $50
    ret
.pause:
    call func_2387
    ret nz
    call func_23a0          ; sub_state 5
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    dec a
    ld a, 0                 ; up
    jr nz, .angle
    ld a, 4                 ; up and right for sub_id 1
.angle:
    ld l, scripted_object + obj_angle
    ld [hl], a
    ret
.walk:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    cp 3
    ret z
    jp func_1fdb            ; for good
    .assert $ <= $6943

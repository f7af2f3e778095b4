; States that hand the controlled character to something else or hold it
; still: caught and carried off to a fixed room (0x0C), swallowed (0x0D),
; encased (0x13) and stunned (0x14) with a countdown that presses shorten,
; and struck (0x11), which ends in the respawn or in defeat. The holding
; object writes sub_state itself.
    .include "shared_names.inc"
    .bank 5

; State 0x0C.
    .org $50E8
func_05_50e8:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $50EC
    .dw .caught, .carried, .taken_away
    .assert $ == $50F2
.caught:
    call func_23aa
    ld a, 1
    ld [mount_state], a
    xor a
    ld [first_character_record + obj_collision_flags], a
    ld [screen_transition], a
    call func_05_4df1
    ld a, $67
    jp func_0c74
    .assert $ == $5109
; Written by the catcher: the room change to byte 1 of the section record.
.taken_away:
    xor a
    ld [mount_state], a
    ld hl, warp_dest_group
    ld a, [map_group]
    or $80
    ld [hl+], a
    ld a, [section_record + 1]
    ld [hl+], a             ; warp_dest_room
    ld [hl], 5              ; warp_transition
    inc l
    ld [hl], $87            ; warp_dest_position
    inc l
    ld [hl], 3              ; warp_pending
    .assert $ == $5122
.carried:
    ret
    .assert $ == $5123

; State 0x13.
func_05_5123:
    jr .dispatch
; The end of the countdown.
.resume:
    jp func_05_5ba7
.dispatch:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $512C
    .dw .encased, func_05_5146
    .assert $ == $5130
.encased:
    call func_23aa
    inc l
    ld [hl], $B4            ; counter
    ld l, obj_attributes_base
    ld a, $0F
    ld [hl+], a
    ld [hl], a
    ld a, $7F
    call func_04e7
    xor a
    ld [player_state_request_args], a
    ret
    .assert $ == $5146

; The countdown of states 0x13 and 0x14: 1 a frame, 4 in a frame with a
; new press; with an argument the character turns and a hit ends it.
func_05_5146:
    ld c, $40
    call func_1f04
    ld a, [player_state_request_args]
    and a
    jr z, .step
    call func_2aab
    ld a, [first_character_record + obj_collision_result]
    and a
    jr nz, .end
.step:
    ld b, 1
    ld a, [player_input_pressed]
    and a
    jr z, .count
    ld b, 4
.count:
    ld hl, first_character_record + obj_counter
    ld a, [hl]
    sub b
    ld [hl], a
    ret nc
.end:
    ld hl, first_character_record + obj_attributes_base
    ld a, 8
    ld [hl+], a
    ld [hl], a
    ld l, obj_knockback_counter
    xor a
    ld [hl], a
    ld [player_state_request], a    ; a request made meanwhile is dropped
    jr func_05_5123.resume
    .assert $ <= $517B

; State 0x14.
    .org $517B
func_05_517b:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $517F
    .dw .stunned, func_05_5146
    .assert $ == $5183
.stunned:
    call func_23aa
    inc l
    ld [hl], $F0
    call func_05_4df1
    ld a, [player_state_request_args]
    and a
    ld a, 2
    jr z, .pose
    ld a, $10
.pose:
    jp func_2a51
    .assert $ <= $519A

; State 0x0D: no way off the screen while swallowed.
    .org $519A
func_05_519a:
    ld a, $80
    ld [screen_exit_mode], a
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $51A3
    .dw .swallowed, func_05_4226, .spat_out, .flight, func_05_51f3
    .assert $ == $51AD
.swallowed:
    call func_23aa
    ld a, [hl]              ; 1
    ld [mount_state], a
    ld l, obj_local_30      ; the standing animation starts afresh later
    ld [hl], 0
    jr .let_go
    .assert $ == $51BA
; Written by the swallower: 24 pixels up over a place 24 pixels lower.
.spat_out:
    call func_23aa
    inc l
    ld [hl], $1E            ; counter
    xor a
    inc l
    inc l
    ld [hl], a              ; direction: up
    inc l
    ld [hl], $0C            ; angle
    ld l, obj_speed_z
    ld [hl+], a
    ld [hl], a
    ld l, obj_y
    ld a, [hl]
    add a, $18
    ld [hl], a
    ld l, obj_z
    ld [hl], $E8
    inc l
    ld [hl], $3C            ; speed
    ld a, 3
    jp func_2a51
.let_go:
    jp func_05_4df1
    .assert $ <= $51E0
    .org $51E0
.flight:
    call func_2391
    jr z, func_05_51f3.free
    ld c, $20
    call func_1f04
    call func_05_5d53
    call func_05_5c88
    jp func_2a36
    .assert $ == $51F3
; Written by the swallower: let go with a long time out of reach.
func_05_51f3:
    ld a, $94
    ld [first_character_record + obj_invincible_counter], a
.free:
    xor a
    ld [mount_state], a
    jp func_05_5ba7
    .assert $ == $51FF

; State 0x11: the hurt animation, then 20 shown frames of blinking; then the
; respawn or, with bit 7 of the argument, defeat, taken at once.
    .org $540F
func_05_540f:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $5413
    .dw .struck, .hurt, .blinking
    .assert $ == $5419
.struck:
    call func_23aa
    call func_05_4df1
    xor a
    ld [first_character_record + obj_collision_flags], a
    ld a, $4E
    call func_0c74
    ld a, [player_state_request_args]
    and $7F
    ld a, 6
    jr z, .animation
    inc a
.animation:
    call func_2a51
    .assert $ == $5435
.hurt:
    call func_2a36
    ld a, [first_character_record + obj_anim_param]
    cp $FF
    ret nz
    call func_23aa
    inc l
    ld [hl], $14
    .assert $ == $5444
.blinking:
    call func_2a36
    ld a, [frame_tick]
    rra
    jp c, func_1e39
    call func_1e42
    call func_2391
    ret nz
    ld a, [player_state_request_args]
    rla
    jr nc, .respawn
    ld a, 3
    ld [player_state_request], a
    jr .take
.respawn:
    call func_2a2a
.take:
    jp func_05_5468
    .assert $ == $5468
